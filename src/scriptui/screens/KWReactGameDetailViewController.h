#pragma once
// The portal screen of one game, the root of the portal stack: its only
// content is the script view of "GameDetail" (KWReactGameDetailView), which
// draws the game's bar, tabs and pages. Around it the screen holds the deep
// link that names the game and the page, replaces the script view when the
// portal switches to another game or page, records the shown game as the
// region's landing game, and reports safe-area changes. The live entry
// stays a native button over the page until the page has a live tile. It is
// the portal stack's page (ports/KWPortalPage.h), made by the script host's
// module for the shell.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ports/KWPortalPage.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWReactGameDetailView;
class KWReactManager;
class KWThemedNavigationBar;

struct KWReactGameDetailServices {
  std::weak_ptr<KWReactManager> react;
  // Records the game as the current region's landing game.
  std::function<void(uint32_t gameID)> registerLandingGame;
  // The UI manager's safe-area report.
  std::function<void()> portalUpdatedSafeAreaInsets;
};

class KWReactGameDetailViewController : public KWViewController, public KWPortalPage {
 public:
  static constexpr const char* kModuleName = "GameDetail";
  // The identifiers the portal script gives its own tabs ("portal.tab.<type>";
  // a feature's tab is named by the feature).
  static constexpr const char* kHomeTabID = "portal.tab.home";
  static constexpr const char* kMeTabID = "portal.tab.me";
  static constexpr const char* kVideoTabID = "portal.tab.video";
  static constexpr const char* kForumTabID = "portal.tab.forum";
  static constexpr const char* kTabBarID = "portal.tabbar";
  static constexpr const char* kLiveEntryID = "KWReactGameDetail.live";

  KWReactGameDetailViewController(uint32_t gameID, KWReactGameDetailServices services);
  KWReactGameDetailViewController(const KWPortalPageLink& deeplink, KWReactGameDetailServices services);
  ~KWReactGameDetailViewController() override;
  std::string className() const override { return "KWReactGameDetailViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;
  // The live entry's word follows the language; the script view redraws its own.
  void languageDidChange() override;

  std::string moduleName() const override { return kModuleName; }
  uint32_t gameID() const { return deeplink_.gameID; }
  uint32_t gameIDForReactVC() const { return deeplink_.gameID; }
  const KWPortalPageLink& deeplink() const { return deeplink_; }
  // The held request (always one).
  std::optional<KWPortalPageLink> lastDeeplink() const { return deeplink_; }
  void resetWithGameID(uint32_t gameID) override;
  void resetWithDeeplink(const KWPortalPageLink& request);
  uint32_t gameIDOfDeeplink(const KWPortalPageLink& request) const override { return request.gameID; }
  std::function<void()> deeplinkOpener(const KWPortalPageLink& request) override;
  std::shared_ptr<platform::ui::ViewController> pageViewController() override { return shared(); }
  const std::shared_ptr<KWReactGameDetailView>& reactView();
  void dismissBundleLoadingHUD() {}
  void notifyPIPVideoNeedsStatusBarHide();

  // What the script drew, for the walkthroughs and the shell: the hosted
  // view of each tab once shown (by the name its feature registered), the
  // portal's bar, the tab shown (by the page the script names: 0 home, 1 Me,
  // 2 videos, 3 tournaments, 4 lucky draw, 5 forum; -1 none yet).
  std::shared_ptr<platform::ui::View> hostedView(const std::string& component) const;
  std::shared_ptr<platform::ui::View> meView() const { return hostedView("KWMe"); }
  std::shared_ptr<platform::ui::View> videoView() const { return hostedView("KWZelt"); }
  std::shared_ptr<platform::ui::View> forumView() const;
  // The home page's live-match carousel, once drawn.
  std::shared_ptr<platform::ui::View> liveMatchView() const { return hostedView("KWLiveMatch"); }
  std::shared_ptr<KWThemedNavigationBar> navBar() const;
  int selectedTab() const;
  // The script has drawn the portal's tabs.
  bool isPortalDrawn() const;
  // The portal's tab bar as the script drew it; null before it has.
  platform::ui::View* tabBarView() const override;
  rx::Signal<rx::Unit> tabBarChanged() const override { return tabBarChanged_.signal(); }

  void setLiveEntryAction(std::function<void()> action) override;

 private:
  void commonSetUp();
  void replaceReactView();
  // The live entry follows the page the script shows.
  void followScriptView();
  void updateLiveEntry();
  // Tells tabBarChanged when the script's last batch moved the tab bar.
  void noteTabBarFrame();

  KWReactGameDetailServices services_;
  KWPortalPageLink deeplink_;
  std::shared_ptr<KWReactGameDetailView> reactView_;
  double lastTopLayoutGuideLength_ = 0;
  double lastBottomLayoutGuideLength_ = 0;
  std::shared_ptr<platform::ui::Button> liveEntry_;
  // The home page scrolls: the live entry follows its heading.
  std::weak_ptr<platform::ui::View> followedScroll_;
  platform::Subscription scrollObservation_;
  std::function<void()> liveEntryAction_;
  rx::Subject<rx::Unit> tabBarChanged_;
  platform::ui::Rect tabBarFrame_ = platform::ui::Rect::null();
  platform::Subscription liveEntryTap_;
};

}  // namespace tolvan
