/*
 * Builds the hook sets through which the landing-view and alert-config managers reach the hub's UI
 * manager, user settings and settings store. Each hook holds the hub weakly and looks up what it
 * needs again on every call, so a hook may outlive the hub or run while a manager is absent; it
 * then returns an empty result or does nothing.
 */
#include "config/module/KWConfigBinding.h"

#include <nlohmann/json.hpp>

#include "account/screens/KWAccountRoutes.h"
#include "hub/KWClientStream.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

KWFrontMostPresenter::FrontMost frontMostOf(std::weak_ptr<KWClientStream> hub) {
  return [hub]() -> platform::ui::ViewController* {
    auto strong = hub.lock();
    if (!strong || !strong->manager<KWUIManager>()) return nullptr;
    return strong->manager<KWUIManager>()->frontMostPresentedViewController();
  };
}

}  // namespace

KWLandingViewManager::Hooks makeLandingViewHooks(std::weak_ptr<KWClientStream> hub) {
  KWLandingViewManager::Hooks hooks;
  hooks.frontMostViewController = frontMostOf(hub);
  hooks.navigateToSetUsernamePassword = [hub] {
    auto strong = hub.lock();
    if (!strong || !strong->manager<KWUIManager>()) return;
    // The push ends by itself: once the step's screen has appeared, or with
    // the nil-result error when the user has no quota left.
    strong->manager<KWUIManager>()
        ->navigate(kKWSetUsernamePasswordRoute)
        .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
        .detach();
  };
  return hooks;
}

KWAlertConfigManager::Hooks makeAlertConfigHooks(std::weak_ptr<KWClientStream> hub) {
  KWAlertConfigManager::Hooks hooks;
  hooks.frontMostViewController = frontMostOf(hub);
  hooks.userSettings = [hub] {
    auto strong = hub.lock();
    return strong ? strong->userSpecificSettings() : nlohmann::json::object();
  };
  // Set first, save second: the save has to find the new value already in the settings. With no
  // hub or settings manager the value is dropped and the caller is not told.
  hooks.saveUserSetting = [hub](const std::string& key, const nlohmann::json& value) {
    auto strong = hub.lock();
    if (!strong || !strong->manager<KWSettingsManager>()) return;
    strong->manager<KWSettingsManager>()->setObject(value, key);
    strong->manager<KWSettingsManager>()->saveSettings();
  };
  return hooks;
}

}  // namespace tolvan
