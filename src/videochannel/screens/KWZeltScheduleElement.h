#pragma once
// One programme row of the schedule: whether it is on air, its title, its
// start ("HH:mm" on the viewer's clock), its channel and, while it has not
// started, the reminder button. 50 points high. The row asks its delegate
// (the schedule screen) whether its programme is on air each time it fills
// a cell; the cell's button reaches the row that filled the cell last.

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltSchedule.h"

namespace tolvan {

class KWZeltScheduleElement;
class KWZeltScheduleElementCell;

class KWZeltScheduleElementDelegate {
 public:
  virtual ~KWZeltScheduleElementDelegate() = default;
  virtual void ZeltScheduleElementDidToggleFollow(KWZeltScheduleElement&) {}
  virtual bool isChannelOnlineForSchedule(const std::string& channelID,
                                          const platform::WallTime& dateTime) = 0;
  // Whether the programme has a reminder (the manager's records).
  virtual bool isFollowed(const KWZeltScheduleDetail&) { return false; }
};

class KWZeltScheduleElementCellDelegate {
 public:
  virtual ~KWZeltScheduleElementCellDelegate() = default;
  virtual void ZeltScheduleElementCellDidToggleFollowBtn(KWZeltScheduleElementCell&) {}
};

class KWZeltScheduleElementCell : public RZElementCell {
 public:
  static constexpr const char* kReminderButtonID = "KWZeltSchedule.reminder";

  KWZeltScheduleElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWZeltScheduleElementCell"; }

  void updateWithDetail(const KWZeltScheduleDetail& detail, const KWZeltTheme& theme, bool isOnline,
                        bool isFollowed);
  void toggleFollowButton();
  void setDelegate(std::weak_ptr<KWZeltScheduleElementCellDelegate> d) { delegate_ = std::move(d); }
  void layoutSubviews() override;

  bool showsOnline() const { return online_; }
  bool showsFollowed() const { return followed_; }
  platform::ui::ImageView& statusIcon() const { return *statusIcon_; }
  platform::ui::Label& titleLabel() const { return *title_; }
  platform::ui::Label& timeLabel() const { return *time_; }
  platform::ui::Label& channelLabel() const { return *channel_; }
  platform::ui::Button& reminderButton() const { return *reminder_; }

 private:
  std::shared_ptr<platform::ui::ImageView> statusIcon_, alarmIcon_, channelIcon_;
  std::shared_ptr<platform::ui::Label> title_, time_, channel_;
  std::shared_ptr<platform::ui::Button> reminder_;
  std::shared_ptr<platform::ui::Image> imgOnline_, imgOffline_, imgReminder_, imgReminderSelected_;
  std::weak_ptr<KWZeltScheduleElementCellDelegate> delegate_;
  bool online_ = false;
  bool followed_ = false;
  bool targetInstalled_ = false;
};

class KWZeltScheduleElement : public RZElement,
                              public RZElementDynamicHeight,
                              public KWZeltScheduleElementCellDelegate {
 public:
  static constexpr double kHeight = 50;

  KWZeltScheduleElement(KWZeltScheduleDetail detail, KWZeltTheme theme,
                        std::weak_ptr<KWZeltScheduleElementDelegate> delegate);
  std::string className() const override { return "KWZeltScheduleElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  void ZeltScheduleElementCellDidToggleFollowBtn(KWZeltScheduleElementCell&) override;

  const KWZeltScheduleDetail& detail() const { return detail_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWZeltScheduleElement>(detail_, theme_, delegate_);
  }

 private:
  KWZeltScheduleDetail detail_;
  KWZeltTheme theme_;
  std::weak_ptr<KWZeltScheduleElementDelegate> delegate_;
};

}  // namespace tolvan
