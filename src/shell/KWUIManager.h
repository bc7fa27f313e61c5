#pragma once
// The root UI manager: owns the app window's content. It chooses the root
// stack from the session type, a pending authorisation request of another
// app, the landing game and the game catalogue, installs the stack's root in
// the app window and announces every (re)launch; forwards navigation to the
// current stack; answers the front-most screen questions; and runs the
// light/dark switch behind a snapshot window. Lives as long as the hub, on
// the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Lifetime.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "shell/KWRoutes.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan {

class KWChatVM;
class KWImageOrAsset;
class KWMigrationViewController;
class KWTVStreamPlayObject;
class KWUIStack;
struct KWAuthorizeParams;
struct KWCameraImageSelectOpts;
struct KWGameInviteSentViewOpts;
struct KWGameShareItem;
struct KWMessageElement;
struct KWPortalPageLink;
struct KWUIGameCatalog;
struct KWUIUserSources;

inline constexpr const char* kKWRebrandFileName = "com.tolvan.quorvalen.rebrand.v3";

class KWUIManager : public KWManager, public KWNonSessionManager, public KWRouteHost, public KWNavigator {
 public:
  explicit KWUIManager(KWClientStream& stream);
  ~KWUIManager() override;
  // The UI manager of a hub (null without one, or once the hub is gone).
  static std::shared_ptr<KWUIManager> of(const std::weak_ptr<KWClientStream>& hub);

  // --- Where the answers come from (the assembly installs them) -------------------------
  // The app window; without a provider the first window made at the normal level.
  void setAppWindowProvider(std::function<platform::ui::Window*()> provider);
  platform::ui::Window* appWindow() const;
  void setGameCatalog(KWUIGameCatalog catalog);
  void setUserSources(KWUIUserSources sources);
  const KWUIUserSources& userSources() const { return *userSources_; }
  // The notifications' navigation of a queued payload's "data".
  void setNavigateToPath(std::function<void(const nlohmann::json& path)> navigate);
  // Leads to the place a notification path names (the installed navigation).
  void navigateToPath(const nlohmann::json& path);
  // What the rebrand pop-up waits for: the scheduling manager's signal that
  // the script runtime has loaded (at most 5 s; without one, 5 s), and the
  // internal setting that shows it at every launch.
  struct RebrandHooks {
    std::function<rx::Signal<rx::Unit>()> onRNLoaded;
    std::function<bool()> alwaysShowRebrand;
  };
  void setRebrandHooks(RebrandHooks hooks) { rebrandHooks_ = std::move(hooks); }

  // --- Stack and window -------------------------------------------------------------------
  // The current stack, chosen and built when there is none (null for a
  // session type outside 0 to 2).
  const std::shared_ptr<KWUIStack>& uiStack();
  std::shared_ptr<platform::ui::ViewController> rootViewController();
  void resetRootViewController();
  // A new migration screen, which the launch shows while the store migrates.
  std::shared_ptr<KWMigrationViewController> migrationViewController() const;
  void resetKeyWindowRootViewControllerIfNeeded();
  void updateWindowBackground();
  bool hasResetOnce() const { return hasResetOnce_; }

  // --- Authorisation requests of other apps ------------------------------------------------
  void queueAuthorizationItem(std::shared_ptr<const KWAuthorizeParams> params);
  void clearAuthorization();
  // Asks the authorise manager (installed with setAuthorizationUserCancelHandler)
  // to call the other app back with the user-cancelled error for the request.
  void clearAuthorizationUserCancel();
  void setAuthorizationUserCancelHandler(std::function<void(const KWAuthorizeParams&)> handler) {
    redirectToAppWithAuthError_ = std::move(handler);
  }

  // Delegates of system screens that hold them weakly, kept while shown.
  void addProxyDelegate(std::shared_ptr<void> proxy);
  void removeProxyDelegate(const std::shared_ptr<void>& proxy);
  std::size_t proxyDelegateCount() const { return proxyDelegates_.size(); }
  const std::shared_ptr<const KWAuthorizeParams>& authorizeParams() const { return authorizeParams_; }

  // --- Notification navigation ---------------------------------------------------------------
  void queueNavigationEvent(const nlohmann::json& payload);
  bool hasNavigationEventItem() const;

  // --- Screen registry and front-most screens ------------------------------------------------
  virtual void registerViewController(const std::shared_ptr<platform::ui::ViewController>& viewController);
  bool isViewControllerInStack(const platform::ui::ViewController* viewController);
  platform::ui::ViewController* frontMostPresentedViewController() override;
  platform::ui::NavigationController* frontMostNavigationController() override;
  platform::ui::NavigationController* currentNavigationController() {
    return frontMostNavigationController();
  }
  // The front-most presented controller, or the top of it when that is a
  // navigation controller.
  platform::ui::ViewController* frontMostPresentedNonNavigationViewController();

  // --- Questions --------------------------------------------------------------------------------
  bool isUserSession() const override;
  bool isAtPortalHome();
  // The portal's tab bar in window coordinates while the portal's home is in
  // front and its script has drawn the bar; null otherwise. A card over the
  // home leaves it clear, so a person can always move to another tab.
  platform::ui::Rect portalTabBarFrame();
  // The game of the current portal stack; none for any other stack.
  std::optional<uint32_t> portalGameID() const override;
  // Bit flags of the redeem code kinds: 1 card number and password, 2 PIN, 4 QR code.
  uint32_t redeemOptionForCurrentRegion() const;
  bool regionHasSpecialFeedback() const;

  // --- Theme --------------------------------------------------------------------------------
  void swapThemeWithIconFrame(const platform::ui::Rect& iconFrame);
  void setUpTheme(uint32_t themeType);
  void createSnapshotWindow();
  void removeSnapshotWindow();
  const std::shared_ptr<platform::ui::Window>& snapShotWindow() const { return snapShotWindow_; }
  // The portal page's initial properties after a theme switch.
  rx::Signal<std::shared_ptr<const nlohmann::json>> didUpdateGameConfig() const {
    return didUpdateGameConfig_.signal();
  }
  rx::Signal<rx::Unit> didFinishGameConfigUpdateAfterThemeChange() const {
    return didFinishGameConfigUpdate_.signal();
  }
  void finishedGameConfigUpdateAfterThemeChange();
  // The portal page reported new safe-area insets (the portal stack feeds it).
  rx::Signal<rx::Unit> didUpdatePortalSafeAreaInsets() const {
    return didUpdatePortalSafeAreaInsets_.signal();
  }

  // --- Language ---------------------------------------------------------------------------
  // The user chose another language: on the next turn every screen of the
  // window follows it where it stands (nothing when the screens already show
  // it), then didChangeLanguage sends its code (the script pages draw anew).
  void redrawInCurrentLanguage();
  rx::Signal<std::string> didChangeLanguage() const { return didChangeLanguage_.signal(); }

  // --- Rebrand pop-up -------------------------------------------------------------------------
  // Owed unless the stored flag says otherwise (a missing or unreadable file
  // counts as owed).
  bool shouldShowRebrand();
  void setShouldShowRebrand(bool value);

  // --- Tester gesture ------------------------------------------------------------------------
  // A two-finger long press on the app window sends the window's view tree
  // to the remote log and shows "Sent view log!".
  void enableDebugGesture(bool enable);
  const std::shared_ptr<platform::ui::LongPressGestureRecognizer>& debugGesture() const {
    return debugGesture_;
  }
  void didLongPressDebugGesture(platform::ui::GestureRecognizer& recognizer);
  bool gestureRecognizerShouldRecognizeSimultaneously(platform::ui::GestureRecognizer& first,
                                                      platform::ui::GestureRecognizer& other) const;

  // --- Navigation (forwarded to the current stack) ---------------------------------------------
  // A stack that does not offer an operation drops it with the log line
  // "UI Stack does not navigate for <operation>"; its signal then completes
  // without a value.
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() override;
  rx::Signal<rx::Unit> navigateToGameID(uint32_t gameID);
  rx::Signal<rx::Unit> navigateToGameDeeplink(const KWPortalPageLink& link);
  // The route a feature registered (shell/KWRoutes.h), opened when the
  // signal is subscribed, each time it is: its access rule, its refusal of
  // the parameters, then its work (a screen pushed on the front-most
  // navigation controller, sending once it has first appeared). A route no
  // feature offers answers "not offered".
  template <class P, class R>
  rx::Signal<R> navigate(KWRoute<P, R> route, P params = P{}) {
    std::weak_ptr<KWUIManager> weak = platform::weakSelf(this);
    return rx::Signal<R>::defer([weak, path = std::string(route.path), params = std::move(params)] {
      auto self = weak.lock();
      if (!self) return rx::Signal<R>::error(KWRoutes::notOffered(path));
      return self->routes_->open(KWRoute<P, R>{path}, params, *self);
    });
  }
  // The same from outside (a deep link, a page's bridge, a script): the
  // route's converter reads `params`; one that does not convert is the
  // wrong-param error, a route without a converter is not offered.
  rx::Signal<rx::Unit> navigateToRoute(std::string_view path, const nlohmann::json& params) override;
  // The routes the features register (KWFeature::install).
  KWRoutes& routes() { return *routes_; }
  const KWRoutes& routes() const { return *routes_; }
  platform::ui::ViewController* reactViewControllerForModule(const std::string& moduleName);
  void exitReactModule();
  rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject);

  // --- Life-cycle events ---------------------------------------------------------------------------
  void didBecomeActive(Application* application) override;
  // The portal's one-time rebrand pop-up (never on a fresh install).
  void didLaunchMessenger(Application* application) override;
  void willBecomeInactive(Application* application) override;
  void didChangeRegion() override;

 private:
  std::shared_ptr<KWUIStack> chooseStack();
  // The login screen's stack (the account feature's route): with the
  // guest's way in or not, for an authorisation request or not.
  std::shared_ptr<KWUIStack> loginStack(bool guestLogin, bool fromAuthorization);
  void attachServicesTo(platform::ui::Window& window);
  // The portal game a guest's root opens (the landing game when it shows
  // content without a login, else the first game when any does), or none.
  std::optional<uint32_t> guestPortalGame(std::optional<uint32_t> landing, bool contentWithoutLogin) const;
  void logUnhandled(const char* operation) const;
  std::shared_ptr<const nlohmann::json> gameDetailInitialProps(bool me) const;
  void fadeOutSnapshotWindow();
  static std::string currentLanguageCode();
  void drawInLanguage(const std::string& code);

  class ScreenListener;

  std::shared_ptr<KWUIStack> uiStack_;
  std::shared_ptr<const KWAuthorizeParams> authorizeParams_;
  std::shared_ptr<const nlohmann::json> navigationEventItem_;
  std::shared_ptr<const KWUIGameCatalog> catalog_;
  std::shared_ptr<const KWUIUserSources> userSources_;
  std::function<platform::ui::Window*()> appWindowProvider_;
  std::function<void(const nlohmann::json&)> navigateToPath_;
  std::function<void(const KWAuthorizeParams&)> redirectToAppWithAuthError_;
  std::vector<std::shared_ptr<void>> proxyDelegates_;
  std::shared_ptr<platform::ui::Window> snapShotWindow_;
  std::optional<bool> shouldShowRebrand_;
  RebrandHooks rebrandHooks_;
  std::shared_ptr<platform::ui::LongPressGestureRecognizer> debugGesture_;
  std::shared_ptr<void> debugGestureDelegate_;
  bool hasResetOnce_ = false;
  // The language the window's screens were last drawn in.
  std::string drawnLanguage_;
  rx::Subject<std::shared_ptr<const nlohmann::json>> didUpdateGameConfig_;
  rx::Subject<rx::Unit> didFinishGameConfigUpdate_;
  rx::Subject<rx::Unit> didUpdatePortalSafeAreaInsets_;
  rx::Subject<std::string> didChangeLanguage_;
  rx::Lifetime lifetime_;
  std::shared_ptr<KWRoutes> routes_;
  std::shared_ptr<ScreenListener> screenListener_;
};

// Opens a route on the hub's UI manager (KWUIManager::navigate); without
// one, the route is not offered.
template <class P, class R>
rx::Signal<R> kwNavigate(const std::weak_ptr<KWClientStream>& hub, KWRoute<P, R> route, P params = P{}) {
  auto ui = KWUIManager::of(hub);
  if (!ui) return rx::Signal<R>::error(KWRoutes::notOffered(route.path));
  return ui->navigate(route, std::move(params));
}

}  // namespace tolvan
