/*
 * Keeps one root stack for the app window and derives it from the session, a pending authorisation
 * request and the installed game catalogue. The stack is built on first use and cached; a reset
 * drops it, builds the next one, installs its root and announces the launch, which in turn can
 * bring up the rebrand pop-up. A changed catalogue therefore shows only after a reset. Theme
 * changes cover the window, send new properties to the page and uncover once it reports back or a
 * timeout passes.
 */
#include "shell/KWUIManager.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWSession.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ports/KWPortalPage.h"
#include "shell/KWMigrationViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
#include "shell/KWUIUserSources.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChangeIconView.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWRebrandViewController.h"
#include "ui/views/KWViewAdditions.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWRemoteLog.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using platform::ui::Window;
using UnitSignal = rx::Signal<rx::Unit>;

namespace {

const KWLogSource& logSource() {
  static const KWLogSource source = KWLogSource::ofClass("KWUIManager");
  return source;
}

// The fade of the snapshot window after a theme switch.
constexpr double kSnapshotFadeSeconds = 1.6;
// How long the cover of a theme change waits for the portal's report that its
// page follows the new theme: a page that never reports must not leave the
// app covered (the rebrand pop-up waits as long for its page).
constexpr auto kThemeReportTimeout = std::chrono::seconds(5);

}  // namespace

// Keeps every base screen whose view loads in the manager's current stack
// (the hub's bus announces it, synchronously, from the viewDidLoad of a
// screen of this hub's window). Owned by the manager, so it never outlives it; the bus holds
// it weakly.
class KWUIManager::ScreenListener : public KWNotifyListener {
 public:
  explicit ScreenListener(KWUIManager& manager) : manager_(manager) {}
  void notifyViewControllerDidLoad(const std::shared_ptr<ViewController>& viewController) override {
    manager_.registerViewController(viewController);
  }

 private:
  KWUIManager& manager_;
};

KWUIManager::KWUIManager(KWClientStream& stream)
    : KWManager(stream, "KWUIManager"),
      catalog_(std::make_shared<const KWUIGameCatalog>()),
      userSources_(std::make_shared<const KWUIUserSources>()),
      routes_(std::make_shared<KWRoutes>()),
      screenListener_(std::make_shared<ScreenListener>(*this)) {
  stream.notify()->addDelegate(screenListener_, rx::Scheduler::main());
}

std::shared_ptr<KWUIManager> KWUIManager::of(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  return h ? h->manager<KWUIManager>() : nullptr;
}

KWUIManager::~KWUIManager() {
  didFinishGameConfigUpdate_.sendCompleted();
  didUpdateGameConfig_.sendCompleted();
  didUpdatePortalSafeAreaInsets_.sendCompleted();
  didChangeLanguage_.sendCompleted();
}

// --- sources -----------------------------------------------------------------------------------

void KWUIManager::setAppWindowProvider(std::function<Window*()> provider) {
  appWindowProvider_ = std::move(provider);
}

// An installed provider has the last word, even when it returns null. Otherwise the snapshot
// window is left out by identity, so the cover is not mistaken for the window under it.
Window* KWUIManager::appWindow() const {
  if (appWindowProvider_) return appWindowProvider_();
  for (Window* window : Window::allWindows())
    if (window->windowLevel() == platform::ui::kWindowLevelNormal && window != snapShotWindow_.get())
      return window;
  return nullptr;
}

// Puts a new object in place and leaves the old one unchanged, so whoever still holds the earlier
// pointer keeps the earlier answers. The current stack is not rebuilt here.
void KWUIManager::setGameCatalog(KWUIGameCatalog catalog) {
  catalog_ = std::make_shared<const KWUIGameCatalog>(std::move(catalog));
}

void KWUIManager::setUserSources(KWUIUserSources sources) {
  userSources_ = std::make_shared<const KWUIUserSources>(std::move(sources));
}

void KWUIManager::setNavigateToPath(std::function<void(const nlohmann::json&)> navigate) {
  navigateToPath_ = std::move(navigate);
}

// --- stack and window --------------------------------------------------------------------------

std::optional<uint32_t> KWUIManager::guestPortalGame(std::optional<uint32_t> landing,
                                                     bool contentWithoutLogin) const {
  // A landing game decides alone: if 7 is the landing game and has no content without a login, the
  // result is none, even when the first game has some. Without a landing game and with such
  // content the result has a value, 0 if no first game is known.
  const auto& catalog = *catalog_;
  if (landing) {
    if (catalog.hasGameContentWithoutLoginForGame && catalog.hasGameContentWithoutLoginForGame(*landing))
      return landing;
    return std::nullopt;
  }
  if (!contentWithoutLogin) return std::nullopt;
  return catalog.firstGameID ? catalog.firstGameID().value_or(0) : 0;
}

// Both kinds of login share one route and differ in options and in the class name given to the
// stack. The first reset passes skipSplash as false, because hasResetOnce_ is set only after the
// stack is built; later ones pass true, except for an authorisation request.
std::shared_ptr<KWUIStack> KWUIManager::loginStack(bool guestLogin, bool fromAuthorization) {
  auto screen = routes_->makeScreen(kKWLoginScreenRoute, {.guestLogin = guestLogin,
                                                          .skipSplash = hasResetOnce_ && !fromAuthorization,
                                                          .fromAuthorization = fromAuthorization});
  return std::make_shared<KWUIScreenStack>(stream(),
                                           fromAuthorization ? "KWUIAuthorizeLoginStack" : "KWUILoginStack",
                                           std::move(screen), "KWLoginRememberViewController", "Log In");
}

// Chooses from the state of this moment and leaves caching to uiStack(). A pending authorisation
// request wins over the games: a user gets the authorise screen, a guest or nobody the login for
// it.
std::shared_ptr<KWUIStack> KWUIManager::chooseStack() {
  const auto& catalog = *catalog_;
  // Must run before landingGameID is asked, so that the answer reflects the clearing.
  if (catalog.clearLandingGame) catalog.clearLandingGame();
  // A function the catalogue leaves unset counts as no landing game, zero portal games, first game
  // 0 or no content without a login. With none set, a user session without a request opens the
  // portal on game 0.
  const std::optional<uint32_t> landing = catalog.landingGameID ? catalog.landingGameID() : std::nullopt;
  const std::size_t portalGames = catalog.portalGameCount ? catalog.portalGameCount() : 0;
  const uint32_t firstGame = catalog.firstGameID ? catalog.firstGameID().value_or(0) : 0;
  const bool contentWithoutLogin = catalog.hasGameContentWithoutLogin && catalog.hasGameContentWithoutLogin();
  auto& hub = stream();
  auto gameSelect = [this, &hub] {
    return std::make_shared<KWUIScreenStack>(hub, "KWUIGameSelectStack",
                                             routes_->makeScreen(kKWGameSelectRoute, {}),
                                             "KWGameSelectViewController", "Choose a Game");
  };
  switch (hub.sessionType()) {
    case KWSessionTypeNone:
      if (authorizeParams_) return loginStack(false, true);
      // The guest entry is offered only where a guest would land on content:
      // the guest's root below, or a tap on it would bring back a login
      // screen that no longer offers it.
      return loginStack(guestPortalGame(landing, contentWithoutLogin).has_value(), false);
    case KWSessionTypeUser:
      if (authorizeParams_)
        return std::make_shared<KWUIScreenStack>(
            hub, "KWUIAuthorizeStack",
            routes_->makeScreen(kKWAuthorizeScreenRoute, {.params = authorizeParams_}),
            "KWAuthorizationViewController", "Authorize");
      if (!landing && portalGames >= 2) return gameSelect();
      // Landing game 7 opens only with a detail config. Without one the code falls through to the
      // first game, so with first game 3 the portal opens on 3.
      if (landing && catalog.hasDetailConfigURLForGameID && catalog.hasDetailConfigURLForGameID(*landing))
        return std::make_shared<KWUIPortalStack>(hub, *landing, catalog_, didUpdatePortalSafeAreaInsets_);
      return std::make_shared<KWUIPortalStack>(hub, firstGame, catalog_, didUpdatePortalSafeAreaInsets_);
    case KWSessionTypeGuest:
      if (authorizeParams_) return loginStack(false, true);
      // The choice comes before the question of content without a login: with no landing game and
      // two portal games a guest gets the select screen even where guestPortalGame() would name a
      // game.
      if (!landing && portalGames >= 2) return gameSelect();
      if (auto game = guestPortalGame(landing, contentWithoutLogin))
        return std::make_shared<KWUIPortalStack>(hub, *game, catalog_, didUpdatePortalSafeAreaInsets_);
      return loginStack(false, false);
    default:
      return nullptr;
  }
}

// The result refers to the member and changes with the next reset, so copy the pointer to hold a
// stack across one. A null choice is not remembered; the next call chooses again.
const std::shared_ptr<KWUIStack>& KWUIManager::uiStack() {
  if (!uiStack_) {
    uiStack_ = chooseStack();
    if (uiStack_)
      KWLog::KWLogInfoSelf(logSource(), "uiStack", KWLogLevelInfo, "root stack %@",
                           std::string(uiStack_->className()));
  }
  return uiStack_;
}

std::shared_ptr<ViewController> KWUIManager::rootViewController() {
  const auto& stack = uiStack();
  return stack ? stack->rootViewController() : nullptr;
}

void KWUIManager::attachServicesTo(Window& window) {
  // The views of this hub's screens find their services, and the screens
  // their hub's bus and analytics, through the window.
  kwAttachScreenContext(window, stream().screenContext());
  const auto& ports = stream().ports();
  if (ports.has<KWAvatarViewServices>()) window.setAttachment(ports.get<KWAvatarViewServices>());
}

void KWUIManager::updateWindowBackground() {
  if (auto* window = appWindow()) window->setBackgroundColor(platform::ui::Color::whiteColor());
}

// The order matters: the old stack goes first so that rootViewController() chooses again, then the
// services and the root are installed, then the launch is announced, and last the reset and the
// drawn language are recorded.
void KWUIManager::resetRootViewController() {
  updateWindowBackground();
  uiStack_.reset();
  if (Window* window = appWindow()) {
    // Comes before the new root, because views that load during its installation may already look
    // for their services on the window.
    attachServicesTo(*window);
    auto oldRoot = window->rootViewController();
    auto presented = oldRoot ? oldRoot->presentedViewController() : nullptr;
    if (presented && !presented->isBeingDismissed()) {
      // The new root goes in first, so the alert's dismissal never uncovers
      // the old screens: a presenter its window no longer holds is not shown
      // again, and one still sliding its screen up dismisses once it is up.
      window->setRootViewController(rootViewController());
      oldRoot->dismissViewController(false);
    } else {
      window->setRootViewController(rootViewController());
    }
  } else {
    // The stack is built even without a window, since didLaunchMessenger() reads uiStack_ and does
    // not build one.
    uiStack();
  }
  auto* application = &platform::ui::Application::shared();
  stream().multicastDelegate().syncMulticast(
      [application](KWEvents& l) { l.willLaunchMessenger(application); });
  stream().multicastDelegate().syncMulticast(
      [application](KWEvents& l) { l.didLaunchMessenger(application); });
  stream().notify()->notifyDidResetRootViewController();
  hasResetOnce_ = true;
  drawnLanguage_ = currentLanguageCode();
}

std::shared_ptr<KWMigrationViewController> KWUIManager::migrationViewController() const {
  return KWViewController::make<KWMigrationViewController>();
}

// Compares the window with the root of the current stack, building that stack if there is none. A
// match is left alone; another root or a missing window leads to a full reset, launch events
// included.
void KWUIManager::resetKeyWindowRootViewControllerIfNeeded() {
  Window* window = appWindow();
  const auto root = rootViewController();
  if (!window || window->rootViewController() != root) resetRootViewController();
}

// --- authorisation and notification navigation -------------------------------------------------

void KWUIManager::queueAuthorizationItem(std::shared_ptr<const KWAuthorizeParams> params) {
  // Stored before the reset, which chooses the stack by it. A newer request replaces the one
  // before, and null brings back the ordinary root.
  authorizeParams_ = std::move(params);
  resetRootViewController();
}

// Only forgets the request; the screens stay until the next reset.
void KWUIManager::clearAuthorization() {
  authorizeParams_.reset();
}

void KWUIManager::clearAuthorizationUserCancel() {
  if (authorizeParams_ && redirectToAppWithAuthError_) redirectToAppWithAuthError_(*authorizeParams_);
}

// Each proxy is held once, so a single removal releases it however often it was added. Null is
// ignored.
void KWUIManager::addProxyDelegate(std::shared_ptr<void> proxy) {
  if (proxy && std::find(proxyDelegates_.begin(), proxyDelegates_.end(), proxy) == proxyDelegates_.end())
    proxyDelegates_.push_back(std::move(proxy));
}

void KWUIManager::removeProxyDelegate(const std::shared_ptr<void>& proxy) {
  std::erase(proxyDelegates_, proxy);
}

// Holds one payload: a second one before the app becomes active replaces the first.
void KWUIManager::queueNavigationEvent(const nlohmann::json& payload) {
  navigationEventItem_ = std::make_shared<const nlohmann::json>(payload);
}

bool KWUIManager::hasNavigationEventItem() const {
  return navigationEventItem_ != nullptr;
}

void KWUIManager::navigateToPath(const nlohmann::json& path) {
  if (navigateToPath_) navigateToPath_(path);
}

// Without a user session the payload is neither used nor cleared here; willBecomeInactive() drops
// it.
void KWUIManager::didBecomeActive(Application*) {
  if (!navigationEventItem_ || stream().sessionType() != KWSessionTypeUser) return;
  resetKeyWindowRootViewControllerIfNeeded();
  // The member is emptied before navigating, so a further activation does not run the same payload
  // again.
  const auto item = std::exchange(navigationEventItem_, nullptr);
  KWLog::KWLogInfoSelf(logSource(), "didBecomeActive:", KWLogLevelInfo, "RECIEVED NOTIFICATION WITH INFO: %@",
                       item->dump());
  // Stays null unless the payload is an object with a "data" key: {"data": {"tab": 1}} gives
  // {"tab": 1}, while an array gives null, which is logged and leads nowhere.
  nlohmann::json path;
  if (item->is_object())
    if (auto it = item->find("data"); it != item->end()) path = *it;
  KWLog::KWLogInfoSelf(logSource(), "didBecomeActive:", KWLogLevelInfo, "path : %@", path.dump());
  if (!path.is_null() && navigateToPath_) navigateToPath_(path);
}

void KWUIManager::willBecomeInactive(Application*) {
  navigationEventItem_.reset();
}

void KWUIManager::didChangeRegion() {
  updateWindowBackground();
}

// --- registry and front-most screens -----------------------------------------------------------

void KWUIManager::registerViewController(const std::shared_ptr<ViewController>& viewController) {
  // uiStack() builds a missing stack, so a screen that loads early is registered too.
  if (const auto& stack = uiStack()) stack->registerViewController(viewController);
}

bool KWUIManager::isViewControllerInStack(const ViewController* viewController) {
  const auto& stack = uiStack();
  return stack && stack->isViewControllerInStack(viewController);
}

ViewController* KWUIManager::frontMostPresentedViewController() {
  const auto& stack = uiStack();
  return stack ? stack->frontMostPresentedViewController() : nullptr;
}

NavigationController* KWUIManager::frontMostNavigationController() {
  const auto& stack = uiStack();
  return stack ? stack->frontMostPresentedNavigationController() : nullptr;
}

ViewController* KWUIManager::frontMostPresentedNonNavigationViewController() {
  ViewController* front = frontMostPresentedViewController();
  if (auto* nav = dynamic_cast<NavigationController*>(front)) return nav->topViewController();
  return front;
}

// --- questions -------------------------------------------------------------------------------------

bool KWUIManager::isUserSession() const {
  return stream().sessionType() == KWSessionTypeUser;
}

// Three things must hold: the root is a portal stack, the front-most navigation controller has
// exactly one screen, and that screen is the portal's page. One pushed screen makes the size 2 and
// the answer false.
bool KWUIManager::isAtPortalHome() {
  auto* portal = dynamic_cast<KWUIPortalStack*>(uiStack().get());
  if (!portal) return false;
  auto* nav = frontMostNavigationController();
  return nav && nav->viewControllers().size() == 1 &&
         nav->viewControllers().front() == portal->portalController()->pageViewController();
}

platform::ui::Rect KWUIManager::portalTabBarFrame() {
  if (!isAtPortalHome()) return platform::ui::Rect::null();
  auto* portal = dynamic_cast<KWUIPortalStack*>(uiStack().get());
  auto* bar = portal && portal->portalController() ? portal->portalController()->tabBarView() : nullptr;
  // A bar that is off the window, hidden or still without width has no usable place, so callers
  // must be ready for the null rectangle.
  if (!bar || !bar->window() || bar->isHidden() || bar->frame().size.width <= 0)
    return platform::ui::Rect::null();
  return bar->convertRect(bar->bounds(), nullptr);
}

// Reads the cached member directly, because a const question must not build a stack. Before the
// first one there is no game.
std::optional<uint32_t> KWUIManager::portalGameID() const {
  auto* portal = dynamic_cast<KWUIPortalStack*>(uiStack_.get());
  return portal ? std::optional<uint32_t>(portal->gameID()) : std::nullopt;
}

// The flags combine: TH gives 2 | 4 = 6, TW gives 2, and a region not listed gives 1. The
// comparison is exact, so lower-case "th" gives 1 as well.
uint32_t KWUIManager::redeemOptionForCurrentRegion() const {
  const std::string region = stream().region();
  if (region == "TH" || region == "PH") return 2 | 4;
  if (region == "TW" || region == "VN") return 2;
  return 1;
}

bool KWUIManager::regionHasSpecialFeedback() const {
  const std::string region = stream().region();
  return region == "VN" || region == "TW";
}

// --- theme -------------------------------------------------------------------------------------------

std::shared_ptr<const nlohmann::json> KWUIManager::gameDetailInitialProps(bool me) const {
  // The portal page's deep link to the landing game's detail; the script UI
  // host turns it into the page's initial properties.
  nlohmann::json props = {{"gameID", nullptr}};
  // The key gameID is present either way, null without a landing game, while me appears only when
  // true: landing game 7 gives {"gameID": 7, "me": true} or just {"gameID": 7}.
  if (catalog_->landingGameID)
    if (auto landing = catalog_->landingGameID()) props["gameID"] = *landing;
  if (me) props["me"] = true;
  return std::make_shared<const nlohmann::json>(std::move(props));
}

void KWUIManager::createSnapshotWindow() {
  Window* app = appWindow();
  auto cover = std::make_shared<ViewController>();
  if (app) cover->setView(KWNavigationViewController::snapshotView(*app));
  snapShotWindow_ = std::make_shared<Window>(app ? app->bounds() : platform::ui::Rect{});
  snapShotWindow_->setRootViewController(cover);
  // One below the status bar's level keeps the cover above the app window, which sits at the
  // normal level, and under the status bar.
  snapShotWindow_->setWindowLevel(platform::ui::kWindowLevelStatusBar - 1);
  snapShotWindow_->makeKeyAndVisible();
}

void KWUIManager::removeSnapshotWindow() {
  if (!snapShotWindow_) return;
  // Hidden explicitly, because the fade's animation may still hold the window after the member
  // lets go of it.
  snapShotWindow_->setHidden(true);
  snapShotWindow_.reset();
  if (Window* app = appWindow()) app->makeKeyAndVisible();
}

void KWUIManager::fadeOutSnapshotWindow() {
  // This copy, also captured by the animation, keeps the cover alive through the fade and
  // identifies it at the end.
  auto window = snapShotWindow_;
  if (!window) return;
  // The new theme shows through the fading cover: from now on the app's
  // window takes the touches (a tab tapped as it appears is not lost), while
  // the cover, a level above, still draws over it.
  window->setUserInteractionEnabled(false);
  if (Window* app = appWindow()) app->makeKeyAndVisible();
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      kSnapshotFadeSeconds, [window] { window->setAlpha(0); },
      [weak, window](bool) {
        auto self = weak.lock();
        // A theme change during the 1.6 s fade puts a new cover in the member; the old fade must
        // then end without removing it.
        if (self && self->snapShotWindow_ == window) self->removeSnapshotWindow();
      });
}

void KWUIManager::swapThemeWithIconFrame(const platform::ui::Rect& iconFrame) {
  // The theme this hub's screens are drawn with (the app's, or its own).
  auto themes = kwThemesOf(stream().screenContext());
  // Read before the switch, since the icon view is to keep the old theme's background; afterwards
  // the same call would ask the new theme.
  const auto keptBackground = themes->app()->common()->bgColor();
  const KWThemeType current = themes->currentThemeType();
  // A type that is neither dark nor light stays as it is, and the tap is then logged as dark.
  const KWThemeType next = current == KWThemeTypeDark    ? KWThemeTypeLight
                           : current == KWThemeTypeLight ? KWThemeTypeDark
                                                         : current;
  themes->setCurrentThemeType(next);
  stream().analytics()->logTapWithDesc(std::string("theme_change_") +
                                       (next == KWThemeTypeLight ? "light" : "dark"));
  createSnapshotWindow();
  snapShotWindow_->setAlpha(1);
  auto icon = KWThemeChangeIconView::create(iconFrame);
  icon->setBackgroundColor(keptBackground);
  snapShotWindow_->addSubview(icon);
  icon->startAnimating();
  // Sent once the cover is up, so the page redraws out of sight.
  didUpdateGameConfig_.sendNext(gameDetailInitialProps(true));
  auto weak = platform::weakSelf(this);
  // The first of the page's report and the timer ends the wait, and take(1) keeps the other from
  // starting a second fade. The icon then finishes a cycle: a report after 1 s starts the fade at
  // the next completed cycle, and without a report the same happens after 5 s.
  didFinishGameConfigUpdate_.signal()
      .merge(rx::timer(kThemeReportTimeout))
      .take(1)
      .flattenMap([icon](const rx::Unit&) { return icon->didCompleteCycle().take(1); })
      .subscribe(lifetime_, [weak](const rx::Unit&) {
        if (auto self = weak.lock()) self->fadeOutSnapshotWindow();
      });
}

// Sets a given theme, with a loading sign in place of the icon and no logged tap. If that theme is
// already current, it returns before any cover appears.
void KWUIManager::setUpTheme(uint32_t themeType) {
  auto themes = kwThemesOf(stream().screenContext());
  if (themes->currentThemeType() == themeType) return;
  themes->setCurrentThemeType(themeType);
  createSnapshotWindow();
  snapShotWindow_->setAlpha(1);
  didUpdateGameConfig_.sendNext(gameDetailInitialProps(false));
  hudShowLoadingInView(*snapShotWindow_);
  auto weak = platform::weakSelf(this);
  // With no icon cycle to wait for, the report or the timer leads straight to the fade.
  didFinishGameConfigUpdate_.signal()
      .merge(rx::timer(kThemeReportTimeout))
      .take(1)
      .subscribe(lifetime_, [weak](const rx::Unit&) {
        auto self = weak.lock();
        if (!self || !self->snapShotWindow_) return;
        hudHideInView(*self->snapShotWindow_);
        self->fadeOutSnapshotWindow();
      });
}

void KWUIManager::finishedGameConfigUpdateAfterThemeChange() {
  didFinishGameConfigUpdate_.sendNext(rx::Unit());
}

// --- rebrand ---------------------------------------------------------------------------------------------

bool KWUIManager::shouldShowRebrand() {
  // Loaded once, then cached. Only a stored value of a known kind replaces the initial true, so a
  // missing file manager also leaves the pop-up owed.
  if (!shouldShowRebrand_) {
    shouldShowRebrand_ = true;
    auto files = stream().managerFile();
    if (auto data = files ? files->loadFromRoot(kKWRebrandFileName) : std::nullopt) {
      auto value = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {});
      if (value.ok()) {
        // The flag may be stored as a boolean or as a signed or unsigned integer, where 0 means
        // false and any other number true.
        if (const auto* b = value.value().as<bool>())
          shouldShowRebrand_ = *b;
        else if (const auto* i = value.value().as<int64_t>())
          shouldShowRebrand_ = *i != 0;
        else if (const auto* u = value.value().as<uint64_t>())
          shouldShowRebrand_ = *u != 0;
      }
    }
  }
  return *shouldShowRebrand_;
}

// The cache changes first, so this run follows the new value even when there is no file manager or
// archiving fails and nothing is written.
void KWUIManager::setShouldShowRebrand(bool value) {
  shouldShowRebrand_ = value;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(value));
  if (auto files = stream().managerFile(); files && data.ok())
    files->writeToRoot(kKWRebrandFileName, std::move(data.value()));
}

void KWUIManager::didLaunchMessenger(Application*) {
  // Under a login or select screen the flag is left untouched, so a later launch into the portal
  // can still show the pop-up.
  if (!dynamic_cast<KWUIPortalStack*>(uiStack_.get())) return;
  // Marks the pop-up as done without showing it, so the stored flag does not bring it up on the
  // next launch either.
  if (stream().isFreshInstallLaunch()) {
    setShouldShowRebrand(false);
    return;
  }
  const bool always = rebrandHooks_.alwaysShowRebrand && rebrandHooks_.alwaysShowRebrand();
  if (!shouldShowRebrand() && !always) return;
  auto loaded = rebrandHooks_.onRNLoaded ? rebrandHooks_.onRNLoaded() : rx::timer(std::chrono::seconds(5));
  auto weak = platform::weakSelf(this);
  loaded.take(1).subscribe(lifetime_, [weak](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    // Asked only when the signal fires, as the front-most screen may have changed meanwhile. If
    // there is none, the flag is not cleared and the pop-up stays owed.
    auto* front = self->frontMostPresentedViewController();
    if (!front) return;
    auto rebrand = KWRebrandViewController::create([weak](KWThemeType type) {
      if (auto me = weak.lock()) me->setUpTheme(type);
    });
    front->presentViewController(rebrand, true);
    self->setShouldShowRebrand(false);
  });
}

// --- tester gesture ------------------------------------------------------------------------------

namespace {

// The tester gesture's delegate: it lets the gesture run beside the
// screens' own recognisers.
class DebugGestureDelegate : public platform::ui::GestureRecognizerDelegate {
 public:
  // Held weakly because the manager owns this delegate; a strong pointer back would keep both
  // alive for good.
  explicit DebugGestureDelegate(std::weak_ptr<KWUIManager> manager) : manager_(std::move(manager)) {}
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& first,
                                     platform::ui::GestureRecognizer& other) override {
    auto manager = manager_.lock();
    return manager && manager->gestureRecognizerShouldRecognizeSimultaneously(first, other);
  }

 private:
  std::weak_ptr<KWUIManager> manager_;
};

}  // namespace

// A second enable finds the gesture and adds no other. Enabling without a window does nothing, so
// it has to be repeated once there is one.
void KWUIManager::enableDebugGesture(bool enable) {
  Window* window = appWindow();
  if (!enable) {
    if (debugGesture_ && window) window->removeGestureRecognizer(debugGesture_.get());
    debugGesture_.reset();
    return;
  }
  if (debugGesture_ || !window) return;
  debugGesture_ = std::make_shared<platform::ui::LongPressGestureRecognizer>();
  debugGesture_->setNumberOfTouchesRequired(2);
  auto delegate = std::make_shared<DebugGestureDelegate>(platform::weakSelf(this));
  debugGesture_->setDelegate(delegate);
  debugGestureDelegate_ = delegate;
  // The target is typed as the base manager, so the callback casts it back to this class.
  debugGesture_->addTarget<KWManager>(shared_from_this(),
                                      [](KWManager& self, platform::ui::GestureRecognizer& g) {
                                        static_cast<KWUIManager&>(self).didLongPressDebugGesture(g);
                                      });
  window->addGestureRecognizer(debugGesture_);
}

void KWUIManager::didLongPressDebugGesture(platform::ui::GestureRecognizer& recognizer) {
  // A long press passes through several states; acting on Ended alone sends one view tree per
  // press, when the fingers lift.
  if (recognizer.state() != platform::ui::GestureRecognizer::State::Ended) return;
  Window* window = appWindow();
  if (!window) return;
  if (const auto& remote = stream().remoteLog()) remote->log("%@", {kw_recursiveDescription(*window)});
  hudShowSuccessInView(*window, "Sent view log!");
}

bool KWUIManager::gestureRecognizerShouldRecognizeSimultaneously(platform::ui::GestureRecognizer& first,
                                                                 platform::ui::GestureRecognizer&) const {
  // Compared by address, so only the tester gesture gets a yes. While the gesture is off the
  // pointer is null and nothing matches.
  return &first == debugGesture_.get();
}

// --- navigation ----------------------------------------------------------------------------------------

void KWUIManager::logUnhandled(const char* operation) const {
  KWLog::KWLogInfoSelf(logSource(), operation, KWLogLevelError, "UI Stack does not navigate for %@",
                       std::string(operation));
}

UnitSignal KWUIManager::presentLoginViewControllerForGuest() {
  return navigate(kKWGuestLoginRoute);
}

UnitSignal KWUIManager::navigateToRoute(std::string_view path, const nlohmann::json& params) {
  auto weak = platform::weakSelf(this);
  // The signal may be subscribed long after this call, so the closure owns a string made from the
  // view and a copy of the parameters. Each subscription locks the manager anew and gets the
  // not-offered error once it is gone.
  return UnitSignal::defer([weak, path = std::string(path), params]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::error(KWRoutes::notOffered(path));
    return self->routes_->openFromJSON(path, params, *self);
  });
}

// Unlike navigateToRoute(), this picks the stack at the call and not at the subscription. The cast
// asks whether the stack offers game navigation; a null stack fails it too and ends in the log.
// The methods below work the same way.
UnitSignal KWUIManager::navigateToGameID(uint32_t gameID) {
  if (auto* nav = dynamic_cast<KWUINavGame*>(uiStack().get())) return nav->navigateToGameID(gameID);
  logUnhandled("navigateToGameID:");
  return UnitSignal::empty();
}

UnitSignal KWUIManager::navigateToGameDeeplink(const KWPortalPageLink& link) {
  if (auto* nav = dynamic_cast<KWUINavGame*>(uiStack().get())) return nav->navigateToGameDeeplink(link);
  logUnhandled("navigateToGameDeeplink:");
  return UnitSignal::empty();
}

ViewController* KWUIManager::reactViewControllerForModule(const std::string& moduleName) {
  if (auto* nav = dynamic_cast<KWUINavGame*>(uiStack().get()))
    return nav->reactViewControllerForModule(moduleName);
  logUnhandled("reactViewControllerForModule:");
  return nullptr;
}

void KWUIManager::exitReactModule() {
  if (auto* nav = dynamic_cast<KWUINavGame*>(uiStack().get())) return nav->exitReactModule();
  logUnhandled("exitReactModule:");
}

UnitSignal KWUIManager::presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject) {
  if (auto* nav = dynamic_cast<KWUINavGame*>(uiStack().get()))
    return nav->presentPIPStreamPlay(std::move(playObject));
  logUnhandled("presentPIPStreamPlay:");
  return UnitSignal::empty();
}

}  // namespace tolvan
