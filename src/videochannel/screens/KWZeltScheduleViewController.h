#pragma once
// The schedule page of the video channel screen: the programmes of one game
// on the partner's channels, a section per day (earliest first), filtered by
// day and by channel through two popover lists. The programme on air on a
// live channel is marked and opens that channel when tapped; an upcoming
// programme has a reminder button. Without any programme a picture stands in
// for the buttons and the list.
//
// On air: of today's and tomorrow's programmes, per channel, the latest one
// that started at most 5 hours ago, while the channel is live. When it is
// found, a one-shot timer is armed for the start of the channel's next
// programme (each start at most once in the screen's life); it refreshes the
// schedule and the live channels. Timers hold the screen weakly. Failed
// requests leave what is shown. Main loop only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Forward.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltSchedule.h"
#include "videochannel/screens/KWZeltLiveChannelDelegate.h"
#include "videochannel/screens/KWZeltScheduleElement.h"

namespace tolvan {

class KWPopoverController;
class KWZeltManager;
class RZElementsDatasource;
class RZRootElement;
class RZSectionElement;

class KWZeltScheduleViewController : public KWViewController, public KWZeltScheduleElementDelegate {
 public:
  static constexpr const char* kDateFilterID = "KWZeltSchedule.dateFilter";
  static constexpr const char* kChannelFilterID = "KWZeltSchedule.channelFilter";
  static constexpr const char* kEmptyImageID = "KWZeltSchedule.empty";
  static constexpr double kOnAirHours = 5;
  // Where the empty-state pictures lie on the content CDN (the file name is added).
  static constexpr const char* kEmptyPictureFolder = "https://cdn.tolvan.test/zelt/";

  static std::shared_ptr<KWZeltScheduleViewController> initWithZeltOpts(
      const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager,
      std::weak_ptr<KWZeltLiveChannelDelegate> liveDelegate,
      std::weak_ptr<KWZeltScheduleViewControllerDelegate> delegate);
  KWZeltScheduleViewController(const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager);
  ~KWZeltScheduleViewController() override;
  std::string className() const override { return "KWZeltScheduleViewController"; }
  bool showNavigationBar() const override { return false; }

  rx::Signal<rx::Unit> refreshSchedule();
  rx::Signal<rx::Unit> refreshLiveChannels();
  void setSchedule(std::optional<KWZeltSchedule> schedule);
  std::shared_ptr<RZSectionElement> buildDateSection(platform::WallTime day);
  void calculateOnlineChannel();
  bool isChannelOnlineForSchedule(const std::string& channelID, const platform::WallTime& dateTime) override;
  bool isFollowed(const KWZeltScheduleDetail& detail) override;
  void tappedChannelElement(RZElement& row);
  void ZeltScheduleElementDidToggleFollow(KWZeltScheduleElement& row) override;
  void didTapFilterDate();
  void didTapFilterChannel();
  void updateFilterButtons();
  // The filter lists' taps.
  void selectDate(std::optional<platform::WallTime> day);
  void selectChannel(std::shared_ptr<const KWZeltScheduleChannel> channel);
  void reloadList();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::optional<KWZeltSchedule>& schedule() const { return schedule_; }
  const std::optional<platform::WallTime>& selectedDate() const { return selectedDate_; }
  const std::shared_ptr<const KWZeltScheduleChannel>& selectedChannel() const { return selectedChannel_; }
  const std::map<std::string, platform::WallTime>& onlineChannel() const { return onlineChannel_; }
  const std::set<platform::WallTime>& dispatchRefreshDates() const { return dispatchRefreshDates_; }
  const std::shared_ptr<RZElementsDatasource>& datasourceSchedule() const { return datasourceSchedule_; }
  const std::shared_ptr<RZElementsDatasource>& datasourceDateFilter() const { return datasourceDateFilter_; }
  const std::shared_ptr<RZElementsDatasource>& datasourceChannelFilter() const {
    return datasourceChannelFilter_;
  }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::Button>& btnDateFilter() const { return btnDateFilter_; }
  const std::shared_ptr<platform::ui::Button>& btnChannelFilter() const { return btnChannelFilter_; }
  const std::shared_ptr<platform::ui::ImageView>& emptyScheduleImage() const { return emptyScheduleImage_; }
  bool isScheduleEmpty() const;

 private:
  void buildSchedule(RZRootElement& root);
  void buildDateFilter(RZRootElement& root);
  void buildChannelFilter(RZRootElement& root);
  void refreshBoth(bool rebuild);
  void toggleFilter(std::shared_ptr<KWPopoverController>& popover,
                    const std::shared_ptr<RZElementsDatasource>& datasource, platform::ui::Button& button);
  std::shared_ptr<RZElement> filterRow(const std::string& title,
                                       const std::shared_ptr<platform::ui::Image>& icon, double iconSize,
                                       bool ticked);
  void afterFilterTap();
  std::string dayText(platform::WallTime day) const;
  void formatFilterButton(platform::ui::Button& button);

  KWZeltOpts opts_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  std::weak_ptr<KWZeltLiveChannelDelegate> liveDelegate_;
  std::weak_ptr<KWZeltScheduleViewControllerDelegate> delegate_;
  std::optional<KWZeltSchedule> schedule_;
  std::optional<platform::WallTime> selectedDate_;
  std::shared_ptr<const KWZeltScheduleChannel> selectedChannel_;
  std::map<std::string, platform::WallTime> onlineChannel_;
  std::set<platform::WallTime> dispatchRefreshDates_;
  std::vector<platform::ScheduledTask> refreshTimers_;
  std::shared_ptr<RZElementsDatasource> datasourceSchedule_, datasourceDateFilter_, datasourceChannelFilter_;
  std::shared_ptr<KWPopoverController> dateFilter_, channelFilter_;
  std::shared_ptr<platform::ui::Label> dateFilterTitle_, channelFilterTitle_;
  std::shared_ptr<platform::ui::Button> btnDateFilter_, btnChannelFilter_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::ImageView> emptyScheduleImage_;
  std::shared_ptr<platform::ui::Image> imgAlarm_, imgChannel_;
  // One refresh of each kind at a time: a new one replaces the one before.
  rx::Subscription scheduleRefresh_, liveRefresh_, bothRefresh_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
