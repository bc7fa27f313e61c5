/*
 * Adds to a bridge's module list the factories of the modules that serve the app as a whole, and
 * builds the hooks that tie them to the hub. A factory runs when it is handed a bridge, and it
 * makes the module together with its hooks. The hooks capture the hub weakly and look up managers
 * when called, so a module that outlives the hub or a manager gets a fallback value, a silent
 * signal or an error. A few signals are instead picked once, while the hooks are built.
 */
#include "scriptui/module/KWScriptUIAppModules.h"

#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "media/KWMediaManager.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ports/KWPortalPage.h"
#include "rx/Subject.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/modules/KWRCTAnalyticsService.h"
#include "scriptui/modules/KWRCTCapabilityManager.h"
#include "scriptui/modules/KWRCTEventEmitter.h"
#include "scriptui/modules/KWRCTLogManager.h"
#include "scriptui/modules/KWRCTReachabilityManager.h"
#include "scriptui/modules/KWRCTSafeAreaManager.h"
#include "scriptui/modules/KWRCTThemeManager.h"
#include "scriptui/modules/KWRCTUserManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWRemoteLog.h"
#include "util/ui/KWReachabilitySignals.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Weak = std::weak_ptr<KWClientStream>;
using BridgeRef = std::weak_ptr<platform::script::ScriptBridge>;

// Builds the script's view of a user. The avatar's URL, the nickname and the username are left out
// when absent or empty, so the script tests for the key and not for an empty string. The result
// always holds a value, which requestUserInfo relies on when it dereferences it unchecked.
std::optional<json> userInfoOf(const std::shared_ptr<KWClientStream>& hub, const KWUserVM& vm) {
  json info = {{"userID", vm.userId}};
  if (vm.avatarId && !vm.avatarId->empty() && hub->manager<KWMediaManager>()) {
    auto url = hub->manager<KWMediaManager>()->urlForAvatarId(
        std::string(vm.avatarId->begin(), vm.avatarId->end()), true);
    if (url) info["avatarURL"] = url->absoluteString();
  }
  if (vm.nickname && !vm.nickname->empty()) info["nickname"] = *vm.nickname;
  if (vm.username && !vm.username->empty()) info["username"] = *vm.username;
  return info;
}

// Counts the user sessions the hub sets up: a module's answer is checked
// against the count it was asked under.
std::shared_ptr<uint64_t> sessionCounter(const Weak& weak) {
  auto counter = std::make_shared<uint64_t>(0);
  auto hub = weak.lock();
  auto react = hub ? hub->manager<KWReactManager>() : nullptr;
  if (react) {
    // The subscription holds the count weakly, so it doesn't keep the count of a dropped module
    // alive. The owner is whoever keeps the returned pointer. Without a react manager nothing is
    // subscribed and the count stays 0.
    std::weak_ptr<uint64_t> count = counter;
    hub->didSetupUserSession().subscribe(react->sessionLifetime(), [count](const rx::Unit&) {
      if (auto c = count.lock()) ++*c;
    });
  }
  return counter;
}

// Answers come in two kinds here: localUserInfo reads what the user manager already holds, while
// requestUserInfo gives a signal that answers later. The session may change in between, which
// sessionGeneration lets the module detect: asked under 3 and answered under 4, the answer belongs
// to an earlier session.
KWRCTUserManager::Hooks userHooks(const Weak& weak) {
  KWRCTUserManager::Hooks hooks;
  auto counter = sessionCounter(weak);
  hooks.isUserSession = [weak] {
    auto hub = weak.lock();
    return hub && hub->manager<KWLoginManager>() && hub->manager<KWLoginManager>()->isUserSession();
  };
  // This strong capture is what keeps the counter alive; with a weak one the count would be gone
  // as soon as userHooks returns.
  hooks.sessionGeneration = [counter] { return *counter; };
  hooks.localUserInfo = [weak](uint64_t id) -> std::optional<json> {
    auto hub = weak.lock();
    auto users = hub ? hub->manager<KWUserManager>() : nullptr;
    auto vm = users ? users->userVMForUserID(id) : nullptr;
    if (!vm) return std::nullopt;
    return userInfoOf(hub, *vm);
  };
  hooks.onCurrentUserTCPLogin = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
    // With no login manager the signal stays silent instead of completing, so a waiting module
    // isn't told of a login that didn't happen.
    return login ? login->onCurrentUserTCPLogin() : rx::Signal<rx::Unit>::never();
  };
  hooks.requestUserInfo = [weak](uint64_t id) -> rx::Signal<json> {
    auto hub = weak.lock();
    auto users = hub ? hub->manager<KWUserManager>() : nullptr;
    if (!users) return rx::Signal<json>::error(platform::Error{"com.tolvan.quorvalen.client.manager", 1, {}});
    return users->updatedInfoUserVMsForUserIDs(KWUserManager::InfoKind::Basic, {id})
        .flattenMap([weak](const KWUserManager::UserVMList& list) -> rx::Signal<json> {
          auto hub = weak.lock();
          // An empty list and a null first entry both become the error used for a missing user
          // manager, so the module has one failure to handle. The hub is locked again because it
          // may have gone while the request ran.
          if (!hub || list.empty() || !list.front())
            return rx::Signal<json>::error(platform::Error{"com.tolvan.quorvalen.client.manager", 1, {}});
          return rx::Signal<json>::just(*userInfoOf(hub, *list.front()));
        });
  };
  hooks.sessionKeyForAppID = [weak](uint32_t appID) -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto sites = hub ? hub->manager<KWSitesManager>() : nullptr;
    if (!sites) return rx::Signal<std::string>::error(platform::Error{"com.tolvan.quorvalen.client", 6, {}});
    return sites->sessionKeyForAppID(appID);
  };
  hooks.phrase = [](const std::string& key) { return localizedPhraseForKey(key); };
  // The theme is read at the time of the call, so the name follows a theme switch. Without a theme
  // or its avatar part the name is empty.
  hooks.guestAvatarAssetName = [] {
    auto theme = currentAppTheme();
    return theme && theme->avatar() ? theme->avatar()->iconGuestAssetName() : std::string();
  };
  return hooks;
}

// Anything but the light type counts as dark, a missing theme manager included. Without an app
// theme "app" is an empty object, not null, so the script can read keys from it without a check.
json themeConstants() {
  auto theme = KWThemeManager::sharedInstance();
  const bool light = theme && theme->currentThemeType() == KWThemeTypeLight;
  auto app = currentAppTheme();
  return {{"theme", light ? "light" : "dark"}, {"app", app ? app->JSON() : json::object()}};
}

KWRCTSafeAreaManager::Hooks safeAreaHooks(const Weak& weak) {
  KWRCTSafeAreaManager::Hooks hooks;
  // No value means that there is no portal page to measure, for example because the UI stack is of
  // another kind. That differs from four zeros, which are real insets. The order in the array is
  // top, left, bottom, right.
  hooks.portalSafeAreaInsets = [weak]() -> std::optional<std::array<double, 4>> {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    auto portal = ui ? std::dynamic_pointer_cast<KWUIPortalStack>(ui->uiStack()) : nullptr;
    auto controller = portal ? portal->portalController()->pageViewController() : nullptr;
    if (!controller) return std::nullopt;
    const auto insets = controller->view()->safeAreaInsets();
    return std::array<double, 4>{insets.top, insets.left, insets.bottom, insets.right};
  };
  // The UI manager is looked up while the hooks are built, not on each call. If it is missing
  // then, didUpdate carries status bar changes only, even if one appears later.
  auto hub = weak.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  // The status bar's frame changes too.
  auto statusBar = rx::Signal<rx::Unit>::create([](const rx::Subscriber<rx::Unit>& s) {
    // The subscription sits in a shared pointer so that the dispose action can own it and end it.
    // Without that owner it would end when this function returns, and no frame change would
    // arrive.
    auto observer = std::make_shared<platform::Subscription>(
        platform::NotificationCenter::defaultCenter().addObserverForName(
            platform::ui::kApplicationDidChangeStatusBarFrameNotification, nullptr,
            platform::NotificationCenter::Delivery::mainLoop(),
            [s](const platform::Notification&) { s.sendNext(rx::Unit()); }));
    return rx::Disposable::action([observer] { observer->reset(); });
  });
  hooks.didUpdate =
      ui ? rx::Signal<rx::Unit>::merge({ui->didUpdatePortalSafeAreaInsets(), statusBar}) : statusBar;
  return hooks;
}

// With no monitor the module reads as unreachable, and didChangeReachability keeps its default
// value.
KWRCTReachabilityManager::Hooks reachabilityHooks() {
  KWRCTReachabilityManager::Hooks hooks;
  auto monitor = platform::net::Reachability::shared();
  hooks.isReachable = [monitor] { return monitor && monitor->isReachable(); };
  if (monitor) hooks.didChangeReachability = didChangeReachability(monitor);
  return hooks;
}

}  // namespace

// Appends factories only; no module is made here. Since userHooks and safeAreaHooks are called
// inside the factories, a new bridge gets modules with fresh hooks and a session count that starts
// at 0.
void kwAddScriptUIAppModules(platform::script::ScriptBridgeModules& modules, const Weak& weak) {
  auto& list = modules.modules;
  list.push_back([](const BridgeRef& bridge) { return std::make_shared<KWRCTEventEmitter>(bridge); });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTUserManager>(bridge, userHooks(weak));
  });
  list.push_back(
      [](const BridgeRef& bridge) { return std::make_shared<KWRCTThemeManager>(bridge, themeConstants); });
  list.push_back([](const BridgeRef& bridge) { return std::make_shared<KWRCTCapabilityManager>(bridge); });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTSafeAreaManager>(bridge, safeAreaHooks(weak));
  });
  list.push_back([](const BridgeRef& bridge) {
    return std::make_shared<KWRCTReachabilityManager>(bridge, reachabilityHooks());
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTLogManager>(bridge, [weak](const std::string& line) {
      auto hub = weak.lock();
      // The line goes in as an argument and not as the format, so a percent sign in the script's
      // text isn't taken for a placeholder.
      if (hub && hub->remoteLog()) hub->remoteLog()->log("%@", {line});
    });
  });
  list.push_back([weak](const BridgeRef& bridge) {
    return std::make_shared<KWRCTAnalyticsService>(
        bridge, [weak](const std::string& cmd, const std::string& description) {
          if (auto hub = weak.lock()) hub->analytics()->logCmd(cmd, description);
        });
  });
}

}  // namespace tolvan
