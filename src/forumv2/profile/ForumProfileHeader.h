#pragma once
// The top block of a forum profile, in place of a navigation bar: the back
// button and the selected game's name (a tap opens the game chooser when
// the profile has two games or more); the user's avatar and names on a band
// coloured after the user's forum rank in that game, with the rank's badge,
// shadow and streak pictures; the rank's name with an info icon (a tap opens
// the rank pop-up); and a row with the user's reputation and level there.
// Its height is fixed (`forumProfileHeaderTitleBarHeight`); the owner feeds
// it profiles and shows what it asks to present.
//
// A rank index outside the table (or a game without forum statistics) gets
// the "Details" entry with the manager's default look; the info tap opens
// the single rank for 1 <= rank < count and the overview of all ranks
// otherwise, and nothing at all when the table is empty (there is no rank to
// show). Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "forumv2/ForumProfile.h"
#include "forumv2/ForumProfileRank.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumProfileHeader;
class KWClientStream;
class KWGradientView;
class KWPopoverController;
class KWViewController;
class RZElementsDatasource;

class ForumProfileHeaderDelegate {
 public:
  virtual ~ForumProfileHeaderDelegate() = default;
  virtual void forumProfileHeaderDidTapBack(ForumProfileHeader&) = 0;
  virtual void forumPorfileHeaderDidUpdateSelectedGame(ForumProfileHeader&, uint32_t gameID) = 0;
  virtual void forumPorfileHeaderDidRequirePresentViewController(ForumProfileHeader&,
                                                                 std::shared_ptr<KWViewController>) = 0;
  virtual void forumProfileHeaderDidRequireDismiss(ForumProfileHeader&) = 0;
};

class ForumProfileHeader : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kAvatarSize = 64;
  static constexpr double kAvatarRing = 2;
  static constexpr double kTitleRowHeight = 44;
  static constexpr double kBandHeight = 130;
  static constexpr double kStatsRowHeight = 77;
  static constexpr double kBackInset = 10;
  static constexpr const char* kBackButtonID = "ForumProfileHeader.back";
  static constexpr const char* kTitleButtonID = "ForumProfileHeader.title";
  static constexpr const char* kInfoButtonID = "ForumProfileHeader.info";

  // The only way to make one: the rank table comes from the hub's forum
  // profile manager (an empty one without it).
  static std::shared_ptr<ForumProfileHeader> create(KWScreenContext context, uint64_t userID,
                                                    uint32_t selectedGame,
                                                    std::weak_ptr<ForumProfileHeaderDelegate> delegate);
  ForumProfileHeader(KWScreenContext context, uint64_t userID, uint32_t selectedGame,
                     std::weak_ptr<ForumProfileHeaderDelegate> delegate);
  ~ForumProfileHeader() override;
  std::string className() const override { return "ForumProfileHeader"; }

  // 44 + 130 + 77 + a pixel + the status bar (20 when it reports none).
  static double forumProfileHeaderTitleBarHeight();

  void updateProfile(const std::optional<ForumProfile>& profile);
  // Shows one game of the current profile; `selectedGame` stays.
  void updateGame(uint32_t gameID);
  void remakeLayout() { setNeedsLayout(); }
  void configureTheme() override;
  void layoutSubviews() override;

  void didTapBack();
  void didTapInfo();
  void didTapTitle();
  // A chooser row's tap.
  void selectGame(uint32_t gameID);
  // The owner's choice of a game when it had none to give at creation (a
  // profile opened outside a portal); the delegate hears nothing.
  void setInitialGame(uint32_t gameID) {
    selectedGame_ = gameID;
    updateGame(gameID);
  }

  const std::optional<ForumProfile>& profile() const { return profile_; }
  uint64_t userID() const { return userID_; }
  uint32_t selectedGame() const { return selectedGame_; }
  const std::map<uint32_t, std::string>& gameNameMap() const { return gameNameMap_; }
  const GameForumProfileRankInfo& profileRankInfo() const { return profileRankInfo_; }
  const std::optional<int64_t>& rank() const { return rank_; }
  // The entry the band shows (the "Details" one when the rank has none).
  const ForumProfileRankInfo& shownRank() const { return shownRank_; }
  bool avatarDownloaded() const { return avatarDownloaded_; }
  const std::shared_ptr<RZElementsDatasource>& chooseGameDatasource() const { return chooseGameDatasource_; }
  const std::shared_ptr<KWPopoverController>& chooseGamePopover() const { return chooseGamePopover_; }

  KWGradientView& bg() const { return *bg_; }
  platform::ui::Button& backBtn() const { return *backBtn_; }
  platform::ui::Button& titleHeaderContainer() const { return *titleHeaderContainer_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::ImageView& iconDropDown() const { return *iconDropDown_; }
  platform::ui::View& headerBottomContainer() const { return *headerBottomContainer_; }
  platform::ui::View& avatarViewBorder() const { return *avatarViewBorder_; }
  platform::ui::ImageView& avatarView() const { return *avatarView_; }
  platform::ui::View& textContainer() const { return *textContainer_; }
  platform::ui::Label& lblUsername() const { return *lblUsername_; }
  platform::ui::Label& lblUserID() const { return *lblUserID_; }
  platform::ui::ImageView& ivMeteor() const { return *ivMeteor_; }
  platform::ui::ImageView& ivShadow() const { return *ivShadow_; }
  platform::ui::ImageView& ivBadge() const { return *ivBadge_; }
  platform::ui::View& infoContainer() const { return *infoContainer_; }
  platform::ui::Label& lblRank() const { return *lblRank_; }
  platform::ui::ImageView& iconInfo() const { return *iconInfo_; }
  platform::ui::Button& btnInfo() const { return *btnInfo_; }
  platform::ui::View& statsContainer() const { return *statsContainer_; }
  platform::ui::View& statsDivider() const { return *statsDivider_; }
  platform::ui::Label& lblLevel() const { return *lblLevel_; }
  platform::ui::Label& lblLevelValue() const { return *lblLevelValue_; }
  platform::ui::Label& lblReputation() const { return *lblReputation_; }
  platform::ui::Label& lblReputationValue() const { return *lblReputationValue_; }
  platform::ui::View& bottomDivider() const { return *bottomDivider_; }

 private:
  void build();
  void layoutStatsHalf(platform::ui::View& half, platform::ui::View& titleRow, platform::ui::ImageView& icon,
                       platform::ui::Label& title, platform::ui::Label& value);
  void applyRank(const ForumProfileRankInfo& entry);
  ForumProfileRankInfo defaultEntry() const;

  KWScreenContext context_;
  std::weak_ptr<ForumProfileHeaderDelegate> delegate_;
  std::optional<ForumProfile> profile_;
  uint64_t userID_;
  std::map<uint32_t, std::string> gameNameMap_;
  uint32_t selectedGame_;
  GameForumProfileRankInfo profileRankInfo_;
  ForumProfileRankUIAssets defaultAssets_;
  std::optional<int64_t> rank_;
  ForumProfileRankInfo shownRank_;
  bool avatarDownloaded_ = false;
  std::shared_ptr<RZElementsDatasource> chooseGameDatasource_;
  std::shared_ptr<KWPopoverController> chooseGamePopover_;

  std::shared_ptr<KWGradientView> bg_;
  std::shared_ptr<platform::ui::Button> backBtn_;
  std::shared_ptr<platform::ui::Button> titleHeaderContainer_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::ImageView> iconDropDown_;
  std::shared_ptr<platform::ui::View> headerBottomContainer_;
  std::shared_ptr<platform::ui::View> avatarViewBorder_;
  std::shared_ptr<platform::ui::ImageView> avatarView_;
  std::shared_ptr<platform::ui::View> textContainer_;
  std::shared_ptr<platform::ui::ImageView> ivMeteor_;
  std::shared_ptr<platform::ui::ImageView> ivShadow_;
  std::shared_ptr<platform::ui::ImageView> ivBadge_;
  std::shared_ptr<platform::ui::Label> lblUsername_;
  std::shared_ptr<platform::ui::Label> lblUserID_;
  std::shared_ptr<platform::ui::View> infoContainer_;
  std::shared_ptr<platform::ui::Label> lblRank_;
  std::shared_ptr<platform::ui::ImageView> iconInfo_;
  std::shared_ptr<platform::ui::Button> btnInfo_;
  std::shared_ptr<platform::ui::View> statsContainer_;
  std::shared_ptr<platform::ui::View> statsDivider_;
  std::shared_ptr<platform::ui::View> levelContainer_;
  std::shared_ptr<platform::ui::View> reputationContainer_;
  std::shared_ptr<platform::ui::View> levelTitleContainer_;
  std::shared_ptr<platform::ui::Label> lblLevel_;
  std::shared_ptr<platform::ui::ImageView> iconLevel_;
  std::shared_ptr<platform::ui::Label> lblLevelValue_;
  std::shared_ptr<platform::ui::View> reputationTitleContainer_;
  std::shared_ptr<platform::ui::Label> lblReputation_;
  std::shared_ptr<platform::ui::ImageView> iconReputation_;
  std::shared_ptr<platform::ui::Label> lblReputationValue_;
  std::shared_ptr<platform::ui::View> bottomDivider_;
  platform::Subscription backTap_, titleTap_, infoTap_;
};

}  // namespace tolvan
