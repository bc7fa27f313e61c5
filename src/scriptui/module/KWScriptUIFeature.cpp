/*
 * Plugs the script host into the app. addManagers declares the managers that own the bridge and
 * its scheduling, along with the ports they provide; install then offers the portal page, the
 * component screens and the portal bar, and connects theme and language changes to the script.
 * When the react manager wants modules for a bridge, its hooks gather them from this feature, the
 * app, link and data lists, and the views other features registered. The closures hold the hub
 * weakly and look managers up when they run.
 */
#include "scriptui/module/KWScriptUIFeature.h"

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "games/KWGameCCMSManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/script/ScriptBridge.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "scriptui/KWRCTGameConfigManager.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/KWSchedulingManager.h"
#include "scriptui/image/KWRCTImageViewManager.h"
#include "scriptui/module/KWPortalNavigationBar.h"
#include "scriptui/module/KWScriptUIAppModules.h"
#include "scriptui/screens/KWReactComponentScreens.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

namespace {

using Weak = std::weak_ptr<KWClientStream>;

// Collects the factories for one bridge. The list is made anew on each call, so views and modules
// that features registered since the last call are picked up.
platform::script::ScriptBridgeModules scriptUIFeatureBridgeModules(const Weak& weak) {
  platform::script::ScriptBridgeModules modules;
  modules.modules.push_back([weak](const std::weak_ptr<platform::script::ScriptBridge>&) {
    KWRCTGameConfigManager::Hooks hooks;
    hooks.registerGameConfig = [weak](const nlohmann::json& config, uint32_t gameID) {
      auto hub = weak.lock();
      if (auto react = hub ? hub->manager<KWReactManager>() : nullptr)
        react->registerGameConfig(config, gameID);
    };
    hooks.finishedGameConfigUpdateAfterThemeChange = [weak] {
      auto hub = weak.lock();
      if (auto ui = hub ? hub->manager<KWUIManager>() : nullptr)
        ui->finishedGameConfigUpdateAfterThemeChange();
    };
    return std::make_shared<KWRCTGameConfigManager>(std::move(hooks));
  });
  modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTLocaleManager>();
  });
  kwAddScriptUIAppModules(modules, weak);
  kwAddScriptUILinkModules(modules, weak);
  kwAddScriptUIDataModules(modules, weak);
  // The native views and modules the features registered (the web view
  // "KWWebView" among them), and the host's own image view.
  if (auto hub = weak.lock(); hub && hub->ports().has<KWRCTHostedViews>()) {
    auto hosted = hub->ports().get<KWRCTHostedViews>();
    // This assignment replaces the whole list of view managers, so anything added to it earlier
    // would be lost. The image view manager is therefore appended after this block. The modules
    // below are inserted at the end and leave those before them in place.
    modules.viewManagers = hosted->viewManagers();
    modules.modules.insert(modules.modules.end(), hosted->modules().begin(), hosted->modules().end());
  }
  modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTImageModule>();
  });
  modules.viewManagers.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTImageViewManager>();
  });
  return modules;
}

// Gives the react manager its way to the hub. A missing CCMS manager yields no URL, the same
// answer as a game that has none.
KWReactManager::Hooks scriptUIFeatureReactHooks(const Weak& weak) {
  KWReactManager::Hooks hooks;
  hooks.bridgeModules = [weak] { return scriptUIFeatureBridgeModules(weak); };
  hooks.detailConfigURL = [weak](uint32_t gameID) -> std::optional<platform::URL> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    return ccms ? ccms->detailConfigURLForGameID(gameID) : std::nullopt;
  };
  hooks.detailBundleConfigURL = [weak](uint32_t gameID) -> std::optional<platform::URL> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    return ccms ? ccms->detailBundleConfigURLForGameID(gameID) : std::nullopt;
  };
  // The module's name is ignored: whichever module asks to exit, the UI manager gets the same
  // call.
  hooks.exitReactModule = [weak](const std::string&) {
    auto hub = weak.lock();
    if (auto ui = hub ? hub->manager<KWUIManager>() : nullptr) ui->exitReactModule();
  };
  return hooks;
}

// The portal stack's page: the script host's "GameDetail" of the game. The
// page records its game as the region's landing game and reports safe-area
// changes on the stack owner's subject.
class KWScriptUIFeaturePortalPages final : public KWPortalPageMaker {
 public:
  explicit KWScriptUIFeaturePortalPages(Weak hub) : hub_(std::move(hub)) {}
  // The game id goes straight to the page, and the rest is passed as services. If the hub is gone,
  // the page is still made, with a null react manager.
  std::shared_ptr<KWPortalPage> makePortalPage(uint32_t gameID,
                                               rx::Subject<rx::Unit> safeAreaInsetsChanged) override {
    KWReactGameDetailServices services;
    if (auto hub = hub_.lock()) services.react = hub->manager<KWReactManager>();
    // Captures a copy of the weak hub and not this object, so the page may outlive its maker. The
    // region is read when the page records its game, not when the page is made.
    services.registerLandingGame = [weak = hub_](uint32_t game) {
      auto hub = weak.lock();
      if (auto landing = hub ? hub->manager<KWLandingViewManager>() : nullptr)
        landing->registerGameDetailIDForLanding(game, hub->region());
    };
    services.portalUpdatedSafeAreaInsets = [changed = std::move(safeAreaInsetsChanged)] {
      changed.sendNext(rx::Unit());
    };
    return KWViewController::make<KWReactGameDetailViewController>(gameID, std::move(services));
  }

 private:
  Weak hub_;
};

}  // namespace

// Declares the managers and the ports they provide. Both makers pass on a weak reference to the
// hub: the hub owns its managers, and a strong one in their closures would keep the hub alive in a
// cycle.
void KWScriptUIFeature::addManagers(KWManagerRegistry& managers) {
  // The one keeper of the games' portal configurations the features read.
  managers.lasting<KWReactManager>("KWReactManager")
      .provides<KWGamePortalConfigs>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWReactManager>(hub, scriptUIFeatureReactHooks(platform::weakSelf(&hub)));
      });
  managers.lasting<KWSchedulingManager>("KWSchedulingManager")
      .provides<KWScriptLoading>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        Weak weak = platform::weakSelf(&hub);
        // The scheduling manager gets a function and not a bridge, so it sees the react manager's
        // current bridge on each call. It must cope with null, which stands for a missing hub, a
        // missing react manager or no bridge.
        return KWManager::make<KWSchedulingManager>(
            hub, [weak]() -> std::shared_ptr<platform::script::ScriptBridge> {
              auto self = weak.lock();
              auto react = self ? self->manager<KWReactManager>() : nullptr;
              return react ? react->reactBridge() : nullptr;
            });
      });
}

// Runs in two parts. The ports and the hosted bar are registered first and need only a live hub;
// the rebrand hooks and the subscriptions need the UI and react managers too, and are skipped if
// either is missing. Both managers must therefore be available before install is called, since
// nothing here tries again later.
void KWScriptUIFeature::install(const KWFeatureContext& context) {
  auto hub = context.hub.lock();
  if (!hub) return;
  Weak weak = context.hub;
  context.ports.provide<KWPortalPageMaker>(std::make_shared<KWScriptUIFeaturePortalPages>(weak));
  // The component screens the features open by their modules' names.
  context.ports.provide<KWScriptScreens>(
      std::make_shared<KWReactComponentScreens>(hub->manager<KWReactManager>()));
  // The portal's bar with its chat button and red dot ("title"; constant
  // "height" 44). The game's name over the bar is the script's
  // ("portal.gameName"): it leaves the portal's module for the choose-game
  // popover.
  context.hostedViews.add(
      "KWPortalBar",
      [weak]() -> std::shared_ptr<platform::ui::View> {
        // Each bar gets services of its own, and with them its own red-dot listener on the bus, so
        // several bars can live and go independently.
        auto bar = KWThemedNavigationBar::create(kwPortalNavigationBarServices(weak));
        bar->addChatBtn();
        return bar;
      },
      [](platform::ui::View& view, const std::string& key, const nlohmann::json& value) {
        // Returns true only when the title was set. Another key, a view of another type or a value
        // that isn't a string gives false and leaves the bar as it was.
        auto* bar = dynamic_cast<KWThemedNavigationBar*>(&view);
        if (key != "title" || !bar || !value.is_string()) return false;
        bar->setTitle(value.get<std::string>());
        return true;
      },
      nlohmann::json{{"height", KWThemedNavigationBar::requiredHeightWithoutStatusBar()}});
  auto ui = hub->manager<KWUIManager>();
  auto react = hub->manager<KWReactManager>();
  if (!ui || !react) return;
  KWUIManager::RebrandHooks rebrand;
  // With no scheduling manager the signal gives its value at once, so a rebrand that waits for the
  // script to load isn't held up forever.
  rebrand.onRNLoaded = [weak]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    auto scheduling = self ? self->manager<KWSchedulingManager>() : nullptr;
    return scheduling ? scheduling->onRNLoaded() : rx::Signal<rx::Unit>::just(rx::Unit());
  };
  ui->setRebrandHooks(std::move(rebrand));
  // A theme switch: the portal script gets the game-detail properties of
  // the new theme as "GameConfigUpdate" and answers when it has drawn them.
  ui->didUpdateGameConfig().subscribe(
      react->sessionLifetime(), [weak](const std::shared_ptr<const nlohmann::json>& update) {
        auto self = weak.lock();
        auto manager = self ? self->manager<KWReactManager>() : nullptr;
        if (!manager || !update) return;
        // Only an unsigned number is taken as the game id: 12 stays 12, while a missing id, the
        // string "12" or -1 becomes 0. Checking the type first matters because get would throw on
        // a string.
        const auto* id = update->contains("gameID") ? &(*update)["gameID"] : nullptr;
        const auto gameID = id && id->is_number_unsigned() ? id->get<uint32_t>() : 0u;
        auto props = manager->initialPropsForGameDetailWithGameID(gameID);
        // The flag is added only when the update has it as true. If it is absent or false, the
        // properties stay as the manager made them.
        if (update->value("me", false)) props["me"] = true;
        KWRCTGameConfigManager::sendGameConfigUpdate(*manager->reactBridge(), props);
      });
  // A change of language: the script pages ask for their phrases again and
  // draw the native views they host anew, in the new words.
  ui->didChangeLanguage().subscribe(react->sessionLifetime(), [weak](const std::string& code) {
    auto self = weak.lock();
    auto manager = self ? self->manager<KWReactManager>() : nullptr;
    // With no bridge the event is dropped and not kept for later.
    if (manager && manager->reactBridge())
      manager->reactBridge()->sendEvent(KWRCTLocaleManager::kLanguageUpdateEvent, {{"lang", code}});
  });
}

}  // namespace tolvan
