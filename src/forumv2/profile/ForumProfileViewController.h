#pragma once
// One user's forum profile: the profile header (avatar, names, rank band,
// game chooser, reputation and level), a table of the user's statistics in
// the selected game (forum figures always, the game's own figures when the
// game reports them) and, for someone else who is not a buddy, a bar with an
// add-buddy button. It opens with the cached profile (any age, zeros when
// none) and takes the manager's fetched one once; a failed fetch keeps what
// is shown. A user session follows the messenger's record of the user, so
// the bar goes once the user becomes a buddy.
//
// The selected game is the portal's; outside a portal it is the profile's
// first game as soon as a profile is known, so the screen always has its
// header and its way back. Of several entries of one game the last wins.
// Main loop only; closures hold the screen weakly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forumv2/ForumProfile.h"
#include "forumv2/profile/ForumProfileHeader.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Lifetime.h"
#include "rx/SignalProducer.h"
#include "ui/screens/KWViewController.h"

namespace platform {
class Error;
}
namespace platform::ui {
class Button;
class TableView;
}  // namespace platform::ui

namespace tolvan {

class KWForumV2ProfileNavigation;
class KWUserVM;
class RZElementsDatasource;

class ForumProfileViewController : public KWViewController, public ForumProfileHeaderDelegate {
 public:
  static constexpr double kBarPadding = 15;
  static constexpr const char* kAddBuddyButtonID = "ForumProfile.addBuddy";

  // The screen, with its header made and its profile fetch started.
  static std::shared_ptr<ForumProfileViewController> create(KWScreenContext context, uint64_t userID);
  ForumProfileViewController(KWScreenContext context, uint64_t userID);
  ~ForumProfileViewController() override;
  std::string className() const override { return "ForumProfileViewController"; }

  bool showNavigationBar() const override { return false; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  bool overridesStatusBarStyle() const override { return true; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void didTapAddBuddy();

  void forumProfileHeaderDidTapBack(ForumProfileHeader&) override;
  void forumPorfileHeaderDidUpdateSelectedGame(ForumProfileHeader&, uint32_t gameID) override;
  void forumPorfileHeaderDidRequirePresentViewController(ForumProfileHeader&,
                                                         std::shared_ptr<KWViewController> screen) override;
  void forumProfileHeaderDidRequireDismiss(ForumProfileHeader&) override;

  // "53.3%": the rate rounded to one decimal, halves away from zero.
  static std::string winRateText(double winRate);
  // The add-buddy failure's HUD text: the stranger-blocked phrase (code 128)
  // with the profile's user name, or the decimal user id without a profile;
  // "hud_action_failed" for anything else.
  static std::string addBuddyFailureText(const std::shared_ptr<KWLanguage>& language,
                                         const platform::Error& error,
                                         const std::optional<ForumProfile>& profile, uint64_t userID);

  uint64_t userID() const { return userID_; }
  const std::optional<ForumProfile>& profile() const { return profile_; }
  const std::optional<ForumGameProfile>& selectedGameProfile() const { return selectedGameProfile_; }
  const std::optional<uint32_t>& selectedGame() const { return selectedGame_; }
  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  bool isAddBuddyBarShown() const;
  const std::shared_ptr<ForumProfileHeader>& profileHeader() const { return profileHeader_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  platform::ui::View& addBuddyView() const { return *addBuddyView_; }
  platform::ui::View& addBuddyDivider() const { return *addBuddyDivider_; }
  platform::ui::View& tableViewDivider() const { return *tableViewDivider_; }
  platform::ui::Button& btnAddBuddy() const { return *btnAddBuddy_; }

 private:
  // Builds the header and rows and asks for the profile (called by KWViewController::make).
  void start() override;
  void takeProfile(const std::optional<ForumProfile>& profile);
  void updateSelectedGameProfile();
  void buildRows(class RZRootElement& root);
  void openUserThreads();
  void userRecordsChanged(const std::vector<uint64_t>& ids);
  void sendBuddyRequest(const std::string& message);
  std::shared_ptr<KWForumV2ProfileNavigation> navigation() const;

  KWScreenContext context_;
  uint64_t userID_;
  std::shared_ptr<ForumProfileHeader> profileHeader_;
  std::shared_ptr<platform::ui::View> tableViewDivider_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::View> addBuddyDivider_;
  std::shared_ptr<platform::ui::View> addBuddyView_;
  std::shared_ptr<platform::ui::Button> btnAddBuddy_;
  std::optional<ForumProfile> profile_;
  std::optional<ForumGameProfile> selectedGameProfile_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::optional<uint32_t> selectedGame_;
  std::shared_ptr<KWUserVM> user_;
  rx::Subscription fetch_;
  platform::Subscription addBuddyTap_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
