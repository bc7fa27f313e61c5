/*
 * Each navigation or playback call here returns a signal that does nothing until subscribed; it
 * then locks a weak reference to the stack and completes without a value if the stack is gone.
 * Game navigation asks the catalog for the portal type: only type 0 reaches a reset, and other
 * results become errors. Playback asks the hub's players for a layer and hands it to the root
 * controller. From then on walkBase() decides whether walks start at the player's navigation
 * controller or the portal's, so callers looking for the front-most screen depend on the player's
 * state.
 */
#include "shell/KWUIPortalStack.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ports/KWPortalPage.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIUserSources.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/URLUtilities.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using UnitSignal = rx::Signal<rx::Unit>;

namespace {

// The page of a hub without the script host: an empty screen that shows no
// game (the stack still navigates, presents and plays over it).
class KWUIPortalStackBlankPage final : public KWViewController, public KWPortalPage {
 public:
  std::string className() const override { return "KWUIPortalStackBlankPage"; }
  bool showNavigationBar() const override { return false; }
  std::shared_ptr<ViewController> pageViewController() override { return shared(); }
  std::string moduleName() const override { return {}; }
  void resetWithGameID(uint32_t) override {}
  // Game 0 goes through the same catalog lookup as a real ID, so the catalog decides whether a
  // deep link over this page succeeds.
  uint32_t gameIDOfDeeplink(const KWPortalPageLink&) const override { return 0; }
  // The empty opener is allowed: resetWithDeeplink tests it before calling.
  std::function<void()> deeplinkOpener(const KWPortalPageLink&) override { return nullptr; }
  platform::ui::View* tabBarView() const override { return nullptr; }
  rx::Signal<rx::Unit> tabBarChanged() const override { return rx::Signal<rx::Unit>::never(); }
  void setLiveEntryAction(std::function<void()>) override {}
};

// A missing maker and a maker that returns null both end in the blank page, so the result is never
// null. The stack relies on that, calling the page without a check.
std::shared_ptr<KWPortalPage> kwUIPortalStackPageOf(KWClientStream& stream, uint32_t gameID,
                                                    rx::Subject<rx::Unit> safeAreaInsetsChanged) {
  auto maker = stream.ports().find<KWPortalPageMaker>();
  auto page = maker ? maker->makePortalPage(gameID, std::move(safeAreaInsetsChanged)) : nullptr;
  return page ? page : KWViewController::make<KWUIPortalStackBlankPage>();
}

}  // namespace

// A null catalog becomes an empty one, so catalog_ can be dereferenced freely. The functions
// inside it may still be unset, which is why each is tested before its call.
KWUIPortalStack::KWUIPortalStack(KWClientStream& stream, uint32_t gameID,
                                 std::shared_ptr<const KWUIGameCatalog> catalog,
                                 rx::Subject<rx::Unit> safeAreaInsetsChanged)
    : KWUIStack(stream),
      gameID_(gameID),
      catalog_(catalog ? std::move(catalog) : std::make_shared<const KWUIGameCatalog>()),
      portalRootController_(KWViewController::make<KWPortalRootViewController>(
          kwUIPortalStackPageOf(stream, gameID, std::move(safeAreaInsetsChanged)))) {
  // The portal page's live entry plays the portal's live channel, as the
  // live feature's players name it. The page belongs to this stack, so the
  // action never outlives it.
  portalController()->setLiveEntryAction([this] {
    // The players are looked up when the entry is used, not at construction, so a feature that
    // provides them later is still found.
    auto players = this->stream().ports().find<KWPortalPlayers>();
    if (!players) return;
    // The subscription is what starts the deferred playback. Its handle lives in the stack, and a
    // later live entry play overwrites it.
    liveEntryPlay_ =
        this->presentPIPStreamPlay(players->portalLiveEntryPlay()).subscribe([](const rx::Unit&) {});
  });
}

KWUIPortalStack::~KWUIPortalStack() = default;

const std::shared_ptr<KWPortalPage>& KWUIPortalStack::portalController() const {
  return portalRootController_->page();
}

const std::shared_ptr<KWNavigationViewController>& KWUIPortalStack::navController() const {
  return portalRootController_->navController();
}

std::shared_ptr<ViewController> KWUIPortalStack::keptScreen(
    const std::string& key, const std::function<std::shared_ptr<ViewController>()>& make) {
  // The reference stays valid even if make() asks for another key, because inserting into a
  // std::map moves no entries. If make() returns null, the entry stays empty and the next call for
  // that key runs make() again.
  auto& kept = keptScreens_[key];
  if (!kept) kept = make();
  return kept;
}

NavigationController* KWUIPortalStack::homeNavigationController() const {
  return navController().get();
}

void KWUIPortalStack::resetWithGameID(uint32_t gameID) {
  stream().analytics()->logAppChangedGame();
  gameID_ = gameID;
  navController()->popToRootViewController(true);
  portalController()->resetWithGameID(gameID);
  // Told last, so a listener that reads gameID() or the page during the event finds the new game
  // in both.
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.didChangeGame(); });
}

void KWUIPortalStack::resetWithDeeplink(uint32_t gameID, const std::function<void()>& open) {
  gameID_ = gameID;
  navController()->popToRootViewController(true);
  // With an empty opener the stack still takes the new game ID and returns to its root.
  if (open) open();
}

std::shared_ptr<ViewController> KWUIPortalStack::rootViewController() const {
  return portalRootController_;
}

// The player layer is dereferenced unchecked, so isPIPInFullView() must be true only while a layer
// is set.
ViewController* KWUIPortalStack::walkBase() const {
  if (portalRootController_->isPIPInFullView())
    return portalRootController_->playerLayer()->layerNavigationController();
  return navController().get();
}

// Follows the chain of presented screens and stops before one that is being dismissed, so nothing
// new is presented on a screen about to go. If the base presents A and A presents B, which is
// closing, the answer is A; with nothing presented it is the base itself.
ViewController* KWUIPortalStack::frontMostPresentedViewController() const {
  ViewController* current = walkBase();
  while (current) {
    auto presented = current->presentedViewController();
    if (!presented || presented->isBeingDismissed()) break;
    current = presented.get();
  }
  return current;
}

NavigationController* KWUIPortalStack::frontMostPresentedNavigationController() const {
  // The base class's answer wins. Otherwise the walk's base is used, giving null if it is no
  // navigation controller.
  if (auto* nav = KWUIStack::frontMostPresentedNavigationController()) return nav;
  return dynamic_cast<NavigationController*>(walkBase());
}

// --- game navigation ---------------------------------------------------------------------

UnitSignal KWUIPortalStack::navigateToGameID(uint32_t gameID) {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, gameID]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    const auto portalType =
        self->catalog_->portalTypeForGameID ? self->catalog_->portalTypeForGameID(gameID) : std::nullopt;
    // A catalog without a lookup function counts as not knowing the game. With the types 32 → 0,
    // 40 → 2 and 77 → none, 32 resets, 40 gives the wrong-result error and 77 the nil-result one.
    if (!portalType) return UnitSignal::error(KWErrorUtility::nilResultError());
    // Logged before the type is tested, so a known game without a portal is logged too, while an
    // unknown one is not.
    self->stream().analytics()->logViewWithDesc("games_mobile_games_detail_" + std::to_string(gameID));
    if (*portalType != 0) return UnitSignal::error(KWErrorUtility::wrongResultError());
    self->resetWithGameID(gameID);
    return UnitSignal::just(rx::Unit());
  });
}

// The page reads the link's game and keeps a copy to open when the
// navigation is subscribed.
UnitSignal KWUIPortalStack::navigateToGameDeeplink(const KWPortalPageLink& link) {
  auto weak = platform::weakSelf(this);
  // Read here rather than inside defer, because the link is only a reference and may be gone by
  // the time of subscription.
  const uint32_t gameID = portalController()->gameIDOfDeeplink(link);
  auto open = portalController()->deeplinkOpener(link);
  return UnitSignal::defer([weak, gameID, open]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    const auto portalType =
        self->catalog_->portalTypeForGameID ? self->catalog_->portalTypeForGameID(gameID) : std::nullopt;
    if (!portalType) return UnitSignal::error(KWErrorUtility::nilResultError());
    // navigateToGameID repeats the lookup, logs the view and then fails with the wrong-result
    // error, so the stack keeps its current game and screens.
    if (*portalType != 0) return self->navigateToGameID(gameID);
    self->resetWithDeeplink(gameID, open);
    return UnitSignal::just(rx::Unit());
  });
}

// The pointer is borrowed from the page; the caller does not own it.
ViewController* KWUIPortalStack::reactViewControllerForModule(const std::string& moduleName) {
  return portalController()->moduleName() == moduleName ? portalController()->pageViewController().get()
                                                        : nullptr;
}

void KWUIPortalStack::exitReactModule() {
  auto* front = frontMostPresentedViewController();
  // This keeps the popover single: once it shows, the next call finds it front-most and returns.
  if (!front || dynamic_cast<KWPopoverController*>(front)) return;
  auto datasource = catalog_->chooseGameDatasource ? catalog_->chooseGameDatasource(*front) : nullptr;
  if (!datasource) datasource = RZElementsDatasource::create();
  // Used while the root view is not loaded or not in a window; viewIfLoaded() avoids loading the
  // view just to measure it.
  platform::ui::Size window{375, 667};
  if (auto root = portalRootController_->viewIfLoaded(); root && root->window())
    window = root->window()->bounds().size;
  // The 34 leaves 17 points on both sides. A 375 by 667 window gives a container 341 wide and
  // 333.5 high, starting at y 65.
  const platform::ui::Rect container{17, 65, window.width - 34, window.height * 0.5};
  auto popover = KWPopoverController::create(13, container, std::move(datasource),
                                             currentAppTheme()->popover()->bgColor());
  front->presentViewController(popover, true);
}

// The live feature's players make the layer; a hub without them (or a play
// object no player takes) plays nothing.
UnitSignal KWUIPortalStack::presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject) {
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, playObject]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    auto players = self->stream().ports().find<KWPortalPlayers>();
    // The aliasing shared_ptr points at the stack's player-host base but shares ownership of the
    // whole stack, so a host reference held this way keeps the stack alive.
    auto layer = players ? players->makePlayerLayer(playObject,
                                                    std::shared_ptr<KWPortalPlayerHost>(
                                                        self, static_cast<KWPortalPlayerHost*>(self.get())))
                         : nullptr;
    if (!layer) return UnitSignal::error(KWErrorUtility::nilResultError());
    // Weak, so a signal that is kept around does not hold the root controller. The layer itself is
    // captured strongly and lives as long as the signal does.
    std::weak_ptr<KWPortalRootViewController> host = self->portalRootController_;
    return UnitSignal::create([layer, host](const rx::Subscriber<rx::Unit>& subscriber) {
      // Subscribed before the layer is presented, so an appearance announced during the
      // presentation is not missed. The returned subscription ties the wait to the caller's own.
      auto appeared = layer->firstAppearance().subscribe(subscriber);
      if (auto h = host.lock()) h->presentPlayerLayer(layer, [] {});
      return appeared;
    });
  });
}

// --- the player's host --------------------------------------------------------------------

void KWUIPortalStack::playerLayerDidDismiss() {
  // The layer reports its own dismissal here, and the root controller then lets go of it.
  portalRootController_->dismissPlayerLayer();
}

void KWUIPortalStack::playerLayerNeedsStatusBarUpdate() {
  portalRootController_->setNeedsStatusBarAppearanceUpdate();
}

platform::ui::View* KWUIPortalStack::fallbackViewForPlayerTouches() {
  return navController()->view().get();
}

}  // namespace tolvan
