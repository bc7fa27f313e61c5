#pragma once
// Stand-in of the games' portal page (rendered by the script UI host) until
// those subsystems build it: it knows its game and follows game changes. Its
// top is the themed bar with the game's title and the chat button (with its
// red dot), the portal's way to the chats. At its bottom three tabs, the
// portal home, the video channel and Me; the Me tab shows the native view
// "KWMe" and the video tab "KWZelt", which the page makes through the native
// view factory it is made with (the shell's routes, where the profiles and
// video channel features register them, as the script UI host's view
// managers will).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "deeplink/KWDeeplinkRequest.h"
#include "platform/foundation/Disposable.h"
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWThemedNavigationBar;
}  // namespace tolvan
namespace platform::ui {
class Button;
}  // namespace platform::ui
namespace tolvan {

class KWReactGameDetailViewController : public KWPlaceholderViewController {
 public:
  static constexpr const char* kModuleName = "GameDetail";
  static constexpr const char* kHomeTabID = "portal.tab.home";
  static constexpr const char* kMeTabID = "portal.tab.me";
  static constexpr const char* kMeViewName = "KWMe";
  // The video channel tab and its native view (made with the page's options by the factory).
  static constexpr const char* kVideoTabID = "portal.tab.video";
  static constexpr const char* kVideoViewName = "KWZelt";
  // The tournaments tab and its native view: the tournament home of the
  // page's game. Selecting the tab runs the script UI host's view-cycle hook
  // (ui/placeholders/KWRCTViewCycle.h) over it.
  static constexpr const char* kTournamentTabID = "portal.tab.tournament";
  static constexpr const char* kTournamentViewName = "KWTournament";
  // The lucky-draw tab and its native view: the script-UI lucky draw of the
  // page's game (the component "KWLuckyDraw", made with the page's game by
  // the factory).
  static constexpr const char* kLuckyDrawTabID = "portal.tab.luckydraw";
  static constexpr const char* kLuckyDrawViewName = "KWLuckyDraw";
  // The forum tab and its native view: the forum of the configured game,
  // made by the factory. Selecting the tab runs the view-cycle hook over it,
  // as for the tournaments.
  static constexpr const char* kForumTabID = "portal.tab.forum";
  static constexpr const char* kForumViewName = "KWForum";
  static constexpr const char* kForumV2ViewName = "KWForumV2";
  // The home tab's live-match carousel (the script page's component
  // "KWLiveMatch", made by the factory when the page loads), this high under
  // the page's bar.
  static constexpr const char* kLiveMatchViewName = "KWLiveMatch";
  static constexpr double kLiveMatchHeight = 96;
  static constexpr double kTabBarHeight = 49;
  static constexpr double kTabIconSide = 25;

  // Makes the native view of a name (null: none).
  using NativeViewFactory = std::function<std::shared_ptr<platform::ui::View>(const std::string& name)>;

  // `bar`: the chat button's red dot and action of the page's bar (its hub's).
  KWReactGameDetailViewController(uint32_t gameID, NativeViewFactory nativeViews,
                                  KWThemedNavigationBarServices bar);
  ~KWReactGameDetailViewController() override;

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  // 0 the portal home, 1 the Me tab, 2 the video channel, 3 the tournaments, 4 the lucky draw,
  // 5 the forum.
  void selectTab(int tab);
  int selectedTab() const { return selectedTab_; }
  // The Me tab's view, once the tab has been shown.
  const std::shared_ptr<platform::ui::View>& meView() const { return meView_; }
  // The video channel tab's view, once the tab has been shown.
  const std::shared_ptr<platform::ui::View>& videoView() const { return videoView_; }
  // The tournaments tab's view, once the tab has been shown (made anew for a new game).
  const std::shared_ptr<platform::ui::View>& tournamentView() const { return tournamentView_; }
  // The lucky-draw tab's view, once the tab has been shown (made anew for a new game).
  const std::shared_ptr<platform::ui::View>& luckyDrawView() const { return luckyDrawView_; }
  // The forum tab's view, once the tab has been shown.
  const std::shared_ptr<platform::ui::View>& forumView() const { return forumView_; }
  // The home tab's live-match carousel, once the page has loaded (null without one).
  const std::shared_ptr<platform::ui::View>& liveMatchView() const { return liveMatchView_; }

  uint32_t gameID() const { return gameID_; }
  std::string moduleName() const { return kModuleName; }
  void resetWithGameID(uint32_t gameID);
  void resetWithDeeplink(const KWDeeplinkGameDetailRequest& request) {
    resetWithGameID(request.gameID);
    lastDeeplink_ = request;
  }
  // The last deep link the page opened, if any.
  const std::optional<KWDeeplinkGameDetailRequest>& lastDeeplink() const { return lastDeeplink_; }
  // The page's bar, once its view has loaded.
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }
  // The page's live entry (the script page's live tile): a button titled
  // "ky_live_entry" under the page's name, shown while an action is set.
  static constexpr const char* kLiveEntryID = "KWReactGameDetail.live";
  void setLiveEntryAction(std::function<void()> action);

 private:
  uint32_t gameID_;
  NativeViewFactory nativeViews_;
  KWThemedNavigationBarServices barServices_;
  std::optional<KWDeeplinkGameDetailRequest> lastDeeplink_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::View> tabBar_;
  std::shared_ptr<platform::ui::Button> homeTab_;
  std::shared_ptr<platform::ui::Button> meTab_;
  std::shared_ptr<platform::ui::Button> videoTab_;
  std::shared_ptr<platform::ui::Button> tournamentTab_;
  std::shared_ptr<platform::ui::Button> luckyDrawTab_;
  std::shared_ptr<platform::ui::Button> forumTab_;
  // Each tab's icon above its title (home, Me, video, tournaments, lucky draw, forum), and
  // the images of the tab plain and selected.
  static constexpr int kTabCount = 6;
  std::shared_ptr<platform::ui::ImageView> tabIcons_[kTabCount];
  std::shared_ptr<platform::ui::Image> tabImages_[kTabCount][2];
  std::shared_ptr<platform::ui::View> meView_;
  std::shared_ptr<platform::ui::View> videoView_;
  std::shared_ptr<platform::ui::View> tournamentView_;
  std::shared_ptr<platform::ui::View> luckyDrawView_;
  std::shared_ptr<platform::ui::View> forumView_;
  std::shared_ptr<platform::ui::View> liveMatchView_;
  // The view-cycle hook waits for the first layout of a new tournament view.
  bool tournamentCycleAtLayout_ = false;
  bool forumCycleAtLayout_ = false;
  int selectedTab_ = 0;
  std::shared_ptr<platform::ui::Button> liveEntry_;
  std::function<void()> liveEntryAction_;
  platform::Subscription liveEntryTap_;
};

}  // namespace tolvan
