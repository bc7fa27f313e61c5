// The navigation and link modules of each bridge, with their hooks into the
// hub: the UI manager's navigation, deep links, the game manager and the red
// dot manager of the current session. The web pages' preloading and page
// requests are the web feature's (web/module registers them).
#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "games/KWGameManager.h"
#include "games/KWGameObject.h"
#include "hub/KWClientStream.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Error.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWWebRoutes.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/module/KWScriptUIAppModules.h"
#include "scriptui/modules/KWRCTHomepageManager.h"
#include "scriptui/modules/KWRCTNavigationManager.h"
#include "scriptui/modules/KWRCTOpenURLManager.h"
#include "scriptui/modules/KWRCTRedDotManager.h"
#include "scriptui/screens/KWReactComponentViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Weak = std::weak_ptr<KWClientStream>;
using BridgeRef = std::weak_ptr<platform::script::ScriptBridge>;

// Locks the hub for one call only and gives null when the hub is gone or has no UI manager. The
// hooks below keep a weak reference and look managers up at each call, so a script module does not
// hold the hub alive through them.
std::shared_ptr<KWUIManager> uiOf(const Weak& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// Where a view the script drew sits in the app's window (zero when it has gone).
platform::ui::Rect windowRectOf(const std::shared_ptr<platform::ui::View>& view) {
  // A frame is in the coordinates of the superview, so the superview does the converting; a null
  // or detached view has nothing to convert from.
  if (!view || !view->superview()) return {};
  return view->superview()->convertRect(view->frame(), nullptr);
}

// Builds what the navigation module may ask of the app. With the hub or a needed manager gone, the
// actions do nothing and the queries give a default: 0 for the session type, no value for the
// image.
KWRCTNavigationManager::Hooks navigationHooks(const Weak& weak) {
  KWRCTNavigationManager::Hooks hooks;
  hooks.exitModule = [weak](const std::string& module) {
    auto hub = weak.lock();
    if (auto react = hub ? hub->manager<KWReactManager>() : nullptr) react->exitModule(module);
  };
  hooks.sessionType = [weak] {
    auto hub = weak.lock();
    return hub ? hub->sessionType() : 0;
  };
  hooks.presentLoginForGuest = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
  };
  // Only a failure is reported back: `failed` gets true for error code 6 and false for other
  // codes. On success, or when there is no UI manager, it is not called. The subscription is bound
  // to the UI manager's session lifetime.
  hooks.navigateToChat = [weak](std::function<void(bool)> failed) {
    auto ui = uiOf(weak);
    if (!ui) return;
    ui->navigate(kKWChatsRoute)
        .subscribe(
            ui->sessionLifetime(), [](const rx::Unit&) {},
            [failed](const platform::Error& error) { failed(error.code() == 6); });
  };
  hooks.backButtonImageURL = [weak]() -> std::optional<std::string> {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    auto game = ui ? ui->portalGameID() : std::nullopt;
    // A game ID can only have come through a locked hub, so `hub` is not null here. The game
    // manager still needs its own check.
    auto record = game && hub->manager<KWGameManager>()
                      ? hub->manager<KWGameManager>()->gameObjectForGameID(*game)
                      : nullptr;
    if (!record || !record->iconURL) return std::nullopt;
    return record->iconURL->absoluteString();
  };
  hooks.pushComponent = [weak](const std::string& module, const json& props, bool animated) {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    auto react = hub ? hub->manager<KWReactManager>() : nullptr;
    auto nav = ui ? ui->frontMostNavigationController() : nullptr;
    if (!nav || !react) return;
    // The screen's own properties over the app's common ones.
    json merged = react->commonProps();
    for (auto it = props.begin(); it != props.end(); ++it) merged[it.key()] = it.value();
    nav->pushViewController(
        KWViewController::make<KWReactComponentViewController>(react->reactBridge(), module, merged),
        animated);
  };
  hooks.popComponent = [weak](bool animated) {
    auto ui = uiOf(weak);
    auto nav = ui ? ui->frontMostNavigationController() : nullptr;
    // Pops only when a script screen is on top, so a pop that arrives after a native screen was
    // pushed does not close that screen.
    if (nav && dynamic_cast<KWReactComponentViewController*>(nav->topViewController()))
      nav->popViewController(animated);
  };
  return hooks;
}

// Builds the four ways out of the script: a web page, an app address, a deep link and a game. Each
// is dropped without a word to the caller when what it needs cannot be found.
KWRCTOpenURLManager::Hooks openURLHooks(const Weak& weak) {
  KWRCTOpenURLManager::Hooks hooks;
  hooks.openWebPage = [weak](const std::string& url) {
    auto ui = uiOf(weak);
    // The page is made through the route table rather than by its class; without a page or a
    // navigation controller to push it on, nothing opens.
    auto page = ui ? ui->routes().makeScreen(kKWWebPageRoute, {.url = url}) : nullptr;
    auto nav = ui ? ui->frontMostNavigationController() : nullptr;
    if (page && nav) nav->pushViewController(page, true);
  };
  hooks.openAppURL = [weak](const std::string& url) {
    auto hub = weak.lock();
    if (auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr) deeplinks->handleNativeURL(url);
  };
  hooks.openDeeplink = [weak](const json& params) {
    auto hub = weak.lock();
    auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
    // The parameters are read against the types the deep link manager knows. A null request ends
    // the call, and a request that is not null implies the manager is there for the next line.
    if (auto request = deeplinks ? KWDeeplinkRequest::requestFromParams(params, deeplinks->types()) : nullptr)
      deeplinks->handleRequest(request);
  };
  hooks.openGame = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    if (auto games = hub ? hub->manager<KWGameManager>() : nullptr) games->openGameWithGameID(gameID);
  };
  // A plain value read while the hooks are built, unlike the lambdas, which look things up when
  // called.
  hooks.appStoreID = platform::Configuration::current()->string("app.appStoreID", "1234567890");
  return hooks;
}

// Mixes lookups made at each call with values fixed when the module is made: the three red dot IDs
// and the session signal.
KWRCTRedDotManager::Hooks redDotHooks(const Weak& weak) {
  KWRCTRedDotManager::Hooks hooks;
  hooks.shouldShowAny = [weak](const std::vector<std::string>& ids) {
    auto hub = weak.lock();
    auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
    return redDots && redDots->shouldShowRedDotWithIDs(ids);
  };
  hooks.portalGameID = [weak]() -> std::optional<uint32_t> {
    auto ui = uiOf(weak);
    return ui ? ui->portalGameID() : std::nullopt;
  };
  hooks.catalogueGameIDs = [weak] {
    auto hub = weak.lock();
    return hub && hub->manager<KWGameManager>() ? hub->manager<KWGameManager>()->gameIDArr()
                                                : std::vector<uint32_t>();
  };
  // Needs no hub: the ID comes from a static function of the game ID.
  hooks.gameRedDotID = [](uint32_t id) { return KWRedDotManager::gameRedDotIDForGameID(id); };
  hooks.chatID = KWRedDotManager::chatRedDotID();
  hooks.accountStatusID = KWRedDotManager::accountStatusRedDotID();
  hooks.fbTokenRefreshID = KWRedDotManager::fbTokenRefreshRedDotID();
  // Asks for the manager at each call, so calling it again after a session change gives the new
  // manager's signal. It covers the three fixed dots, not those of single games, and drops which
  // one changed.
  hooks.didUpdate = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
    // A signal that never fires stands in for a missing manager, so a subscriber sees neither a
    // change nor an end.
    if (!redDots) return rx::Signal<rx::Unit>::never();
    return redDots
        ->didUpdateRedDotWithIDs({KWRedDotManager::chatRedDotID(), KWRedDotManager::accountStatusRedDotID(),
                                  KWRedDotManager::fbTokenRefreshRedDotID()})
        .map([](const std::string&) { return rx::Unit(); });
  };
  // Taken from the hub itself at build time; if the hub has already gone, the field keeps its
  // default.
  if (auto hub = weak.lock()) hooks.didSetupUserSession = hub->didSetupUserSession();
  return hooks;
}

// Gathers a video, its comment object and its optional forum into one play object and hands it to
// the UI manager. The rectangle is measured before presenting, and the play object carries that
// rectangle rather than the view.
void playForumVideo(const Weak& weak, const std::string& url, const std::string& object,
                    std::optional<uint64_t> forumID, const std::shared_ptr<platform::ui::View>& from) {
  auto ui = uiOf(weak);
  if (!ui) return;
  auto play = std::make_shared<KWTVForumViewPlayObject>();
  play->video = KWForumVideo::videoWithURL(url);
  play->commentObjectID = object;
  play->forumID = forumID;
  play->triggerRectInWindow = windowRectOf(from);
  kw_subscribeEmpty(ui->presentPIPStreamPlay(play));
}

}  // namespace

// Appends factories, not modules: each runs with a bridge and makes a new module for it, building
// its hooks at that moment. Entries already in the list stay as they are.
void kwAddScriptUILinkModules(platform::script::ScriptBridgeModules& modules, const Weak& weak) {
  auto& list = modules.modules;
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTNavigationManager>(bridge, navigationHooks(weak));
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTOpenURLManager>(bridge, openURLHooks(weak));
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTRedDotManager>(bridge, redDotHooks(weak));
  });
  list.push_back([weak](const BridgeRef& bridge) {
    // This module takes a single callback instead of a Hooks struct; the lambda adds the hub
    // reference that playForumVideo needs.
    return std::make_shared<KWRCTHomepageManager>(
        bridge, [weak](const std::string& url, const std::string& object, std::optional<uint64_t> forumID,
                       const std::shared_ptr<platform::ui::View>& from) {
          playForumVideo(weak, url, object, forumID, from);
        });
  });
}

}  // namespace tolvan
