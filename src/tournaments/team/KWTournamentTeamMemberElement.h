#pragma once
// One member of a team's member list: the round avatar, the nickname with
// the playing position in a small framed badge, the member's name under it,
// and at the right edge the live button (the member's live channel) and the
// assist button (the member's web page). The live button shows only for a
// channel id other than 0: channel 0 names no channel. 90 points high. Taps
// go from the cell to the row and from the row to its delegate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWTournamentTeamMemberElement;
class KWTournamentTeamMemberElementCell;

// The member's live channel: a whole number from 1 up to the largest
// channel id; none for a missing id, 0 or a value out of range.
std::optional<uint64_t> kwTournamentMemberLiveChannel(const KWTournamentTeamMember& member);
// Whether the member has an assist page (an address that is not empty).
bool kwTournamentMemberHasAssist(const KWTournamentTeamMember& member);

class KWTournamentTeamMemberElementCellDelegate {
 public:
  virtual ~KWTournamentTeamMemberElementCellDelegate() = default;
  virtual void tournamentTeamMemberElementCellDidTapLive(KWTournamentTeamMemberElementCell&) {}
  virtual void tournamentTeamMemberElementCellDidTapAssist(KWTournamentTeamMemberElementCell&) {}
};

class KWTournamentTeamMemberElementDelegate {
 public:
  virtual ~KWTournamentTeamMemberElementDelegate() = default;
  virtual void tournamentTeamMemberElementDidTapLive(KWTournamentTeamMemberElement&) {}
  virtual void tournamentTeamMemberElementDidTapAssist(KWTournamentTeamMemberElement&) {}
};

class KWTournamentTeamMemberElementCell : public RZElementCell {
 public:
  static constexpr double kAvatarSide = 46;
  static constexpr const char* kLiveButtonID = "KWTournamentTeamMemberElementCell.live";
  static constexpr const char* kAssistButtonID = "KWTournamentTeamMemberElementCell.assist";

  KWTournamentTeamMemberElementCell(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentTeamMemberElementCell"; }

  // The images "tournament_team_ic_live" and "tournament_team_ic_assist",
  // loaded once per process.
  static const std::shared_ptr<platform::ui::Image>& liveBtnImage();
  static const std::shared_ptr<platform::ui::Image>& assistBtnImage();

  void setDelegate(std::weak_ptr<KWTournamentTeamMemberElementCellDelegate> d) { delegate_ = std::move(d); }
  const KWTournamentTeamMember& teamMember() const { return teamMember_; }
  void setTeamMember(const KWTournamentTeamMember& member);
  bool downloadedAvatar() const { return downloadedAvatar_; }

  platform::ui::ImageView& avatar() const { return *avatar_; }
  platform::ui::View& contentContainer() const { return *contentContainer_; }
  platform::ui::Label& lblNickname() const { return *lblNickname_; }
  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::View& containerPosition() const { return *containerPosition_; }
  platform::ui::Label& lblPosition() const { return *lblPosition_; }
  platform::ui::View& liveAssistDivider() const { return *liveAssistDivider_; }
  platform::ui::Button& btnRight() const { return *btnRight_; }
  platform::ui::Button& btnLeft() const { return *btnLeft_; }

  void didTapRightBtn();
  void didTapLeftBtn();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void makeLiveButton(platform::ui::Button& button);

  std::weak_ptr<KWTournamentTeamMemberElementCellDelegate> delegate_;
  KWTournamentTeamMember teamMember_;
  bool downloadedAvatar_ = false;
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::View> contentContainer_;
  std::shared_ptr<platform::ui::Label> lblNickname_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<platform::ui::View> containerPosition_;
  std::shared_ptr<platform::ui::Label> lblPosition_;
  std::shared_ptr<platform::ui::View> liveAssistDivider_;
  std::shared_ptr<platform::ui::Button> btnRight_;
  std::shared_ptr<platform::ui::Button> btnLeft_;
  platform::Subscription rightTap_;
  platform::Subscription leftTap_;
};

class KWTournamentTeamMemberElement : public RZElement,
                                      public RZElementDynamicHeight,
                                      public KWTournamentTeamMemberElementCellDelegate {
 public:
  static constexpr double kHeight = 90;

  KWTournamentTeamMemberElement(KWTournamentTeamMember member,
                                std::weak_ptr<KWTournamentTeamMemberElementDelegate> delegate);
  std::string className() const override { return "KWTournamentTeamMemberElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  const KWTournamentTeamMember& teamMember() const { return teamMember_; }

  void tournamentTeamMemberElementCellDidTapLive(KWTournamentTeamMemberElementCell&) override;
  void tournamentTeamMemberElementCellDidTapAssist(KWTournamentTeamMemberElementCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentTeamMemberElement>(teamMember_, delegate_);
  }

 private:
  KWTournamentTeamMember teamMember_;
  std::weak_ptr<KWTournamentTeamMemberElementDelegate> delegate_;
};

}  // namespace tolvan
