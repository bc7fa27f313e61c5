#include "scriptui/module/KWScriptUIFeature.h"

#include <nlohmann/json.hpp>

#include "games/KWGameCCMSManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "platform/script/ScriptBridge.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "scriptui/KWRCTGameConfigManager.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/KWSchedulingManager.h"
#include "scriptui/image/KWRCTImageViewManager.h"
#include "scriptui/module/KWScriptUIAppModules.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "scriptui/webview/KWRCTWebViewEntryBar.h"
#include "scriptui/webview/KWRCTWebViewManager.h"
#include "shell/KWPortalNavigationBar.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

namespace {

using Weak = std::weak_ptr<KWClientStream>;

platform::script::ScriptBridgeModules bridgeModules(const Weak& weak) {
  platform::script::ScriptBridgeModules modules;
  modules.modules.push_back([weak](const std::weak_ptr<platform::script::ScriptBridge>&) {
    KWRCTGameConfigManager::Hooks hooks;
    hooks.registerGameConfig = [weak](const nlohmann::json& config, uint32_t gameID) {
      auto hub = weak.lock();
      if (auto react = hub ? hub->managerReact() : nullptr) react->registerGameConfig(config, gameID);
    };
    hooks.finishedGameConfigUpdateAfterThemeChange = [weak] {
      auto hub = weak.lock();
      if (auto ui = hub ? hub->managerUI() : nullptr) ui->finishedGameConfigUpdateAfterThemeChange();
    };
    return std::make_shared<KWRCTGameConfigManager>(std::move(hooks));
  });
  modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTLocaleManager>();
  });
  kwAddScriptUIAppModules(modules, weak);
  kwAddScriptUILinkModules(modules, weak);
  kwAddScriptUIDataModules(modules, weak);
  // The features' native views, by the names they registered with the UI
  // manager's routes, and the portal's bar with its chat button.
  KWRCTHostedViewMakers makers;
  makers.makeView = [weak](const std::string& name) -> std::shared_ptr<platform::ui::View> {
    auto hub = weak.lock();
    auto ui = hub ? hub->managerUI() : nullptr;
    return ui ? ui->routes().makeView(name) : nullptr;
  };
  makers.makePortalBar = [weak]() -> std::shared_ptr<KWThemedNavigationBar> {
    auto bar = KWThemedNavigationBar::create(kwPortalNavigationBarServices(weak));
    bar->addChatBtn();
    // The game's name over the bar is the script's ("portal.gameName"): it
    // leaves the portal's module for the choose-game popover.
    return bar;
  };
  // The web view component ("KWWebView") and its methods.
  makers.componentManagers.push_back(
      KWRCTWebViewManager::viewManagerMaker([weak]() -> std::shared_ptr<KWRCTWebView> {
        auto hub = weak.lock();
        return hub ? KWRCTWebView::make(hub->screenContext()) : nullptr;
      }));
  modules.modules.push_back(KWRCTWebViewManager::moduleMaker());
  modules.viewManagers = kwRCTHostedViewManagers(std::move(makers));
  modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTImageModule>();
  });
  modules.viewManagers.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
    return std::make_shared<KWRCTImageViewManager>();
  });
  return modules;
}

KWReactManager::Hooks reactHooks(const Weak& weak) {
  KWReactManager::Hooks hooks;
  hooks.bridgeModules = [weak] { return bridgeModules(weak); };
  hooks.detailConfigURL = [weak](uint32_t gameID) -> std::optional<platform::URL> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->managerGameCCMS() : nullptr;
    return ccms ? ccms->detailConfigURLForGameID(gameID) : std::nullopt;
  };
  hooks.detailBundleConfigURL = [weak](uint32_t gameID) -> std::optional<platform::URL> {
    auto hub = weak.lock();
    auto ccms = hub ? hub->managerGameCCMS() : nullptr;
    return ccms ? ccms->detailBundleConfigURLForGameID(gameID) : std::nullopt;
  };
  hooks.exitReactModule = [weak](const std::string&) {
    auto hub = weak.lock();
    if (auto ui = hub ? hub->managerUI() : nullptr) ui->exitReactModule();
  };
  return hooks;
}

}  // namespace

void KWScriptUIFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWReactManager>([](KWClientStream& hub) {
    return KWManager::make<KWReactManager>(hub, reactHooks(hub.weak_from_this()));
  });
  makers.add<KWSchedulingManager>([](KWClientStream& hub) {
    Weak weak = hub.weak_from_this();
    return KWManager::make<KWSchedulingManager>(hub,
                                                [weak]() -> std::shared_ptr<platform::script::ScriptBridge> {
                                                  auto self = weak.lock();
                                                  auto react = self ? self->managerReact() : nullptr;
                                                  return react ? react->reactBridge() : nullptr;
                                                });
  });
}

void KWScriptUIFeature::install(const KWFeatureContext& context) {
  auto hub = context.hub.lock();
  if (!hub) return;
  Weak weak = context.hub;
  // The web view's comments bar is the comment entry bar (its sheet and
  // composer come through the composers' services port).
  context.ports.provide<KWRCTWebViewCommentsBarMaker>(
      std::make_shared<KWRCTWebViewCommentsBarMaker>(KWRCTWebViewEntryBar::maker(weak)));
  auto ui = hub->managerUI();
  auto react = hub->managerReact();
  if (!ui || !react) return;
  KWUIManager::RebrandHooks rebrand;
  rebrand.onRNLoaded = [weak]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    auto scheduling = self ? self->managerScheduling() : nullptr;
    return scheduling ? scheduling->onRNLoaded() : rx::Signal<rx::Unit>::just(rx::Unit());
  };
  ui->setRebrandHooks(std::move(rebrand));
  // A theme switch: the portal script gets the game-detail properties of
  // the new theme as "GameConfigUpdate" and answers when it has drawn them.
  ui->didUpdateGameConfig().subscribe(
      react->sessionLifetime(), [weak](const std::shared_ptr<const nlohmann::json>& update) {
        auto self = weak.lock();
        auto manager = self ? self->managerReact() : nullptr;
        if (!manager || !update) return;
        const auto* id = update->contains("gameID") ? &(*update)["gameID"] : nullptr;
        const auto gameID = id && id->is_number_unsigned() ? id->get<uint32_t>() : 0u;
        auto props = manager->initialPropsForGameDetailWithGameID(gameID);
        if (update->value("me", false)) props["me"] = true;
        KWRCTGameConfigManager::sendGameConfigUpdate(*manager->reactBridge(), props);
      });
  // A change of language: the script pages ask for their phrases again and
  // draw the native views they host anew, in the new words.
  ui->didChangeLanguage().subscribe(react->sessionLifetime(), [weak](const std::string& code) {
    auto self = weak.lock();
    auto manager = self ? self->managerReact() : nullptr;
    if (manager && manager->reactBridge())
      manager->reactBridge()->sendEvent(KWRCTLocaleManager::kLanguageUpdateEvent, {{"lang", code}});
  });
}

}  // namespace tolvan
