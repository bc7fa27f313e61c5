/*
 * Connects incoming links and app launch events to the managers that act on them. One installer
 * gives the deeplink manager a navigator and a lookup that turns a page address into a request;
 * the other fills the launch router's delegates. Each returns without effect if its own manager
 * does not exist yet, so they must run after the managers are made. What they install reaches the
 * hub weakly and finds the UI and sites managers at the time of the call.
 */
#include "app/KWDeeplinkHooks.h"

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "chat/KWSearchManager.h"
#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkNavigator.h"
#include "deeplink/KWFullBannerManager.h"
#include "hub/KWClientStream.h"
#include "media/KWQRCodeManager.h"
#include "platform/foundation/URL.h"
#include "sharing/KWGameShareManager.h"
#include "shell/KWLiveNavigation.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "tournaments/module/KWTournamentsFeature.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Live and TV destinations go to the live navigation helper, and the other navigations go through
// withUI to the UI manager. The hub is held weakly because the deeplink manager, which the hub
// owns, is given this object.
class KWUIDeeplinkNavigator final : public KWDeeplinkNavigator {
 public:
  // The hub pointer is copied into both members; moving it into the first would leave the second
  // empty.
  explicit KWUIDeeplinkNavigator(std::weak_ptr<KWClientStream> hub) : hub_(hub), live_(hub) {}

  UnitSignal navigateToLuckyDraw(uint32_t gameID) override {
    return withUI([&](KWUIManager& ui) {
      return ui.navigateToRoute(KWUIStack::kLuckyDrawRoute, {{"gameID", gameID}});
    });
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& url) override {
    return withUI([&](KWUIManager& ui) { return ui.navigateToWebViewControllerWithURLFromDeeplink(url); });
  }
  UnitSignal navigateToGameAssistURL(const std::string& url) override {
    return withUI([&](KWUIManager& ui) { return ui.navigateToGameAssistURL(url); });
  }
  UnitSignal navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& request) override {
    return withUI([&](KWUIManager& ui) { return ui.navigateToGameDeeplink(request); });
  }
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t channelID) override {
    return live_.navigateToTolvanTVWithChannelID(channelID);
  }
  UnitSignal navigateToTolvanTVWithChannelAlias(const std::string& alias) override {
    return live_.navigateToTolvanTVWithChannelAlias(alias);
  }
  UnitSignal navigateToTolvanLiveHome() override { return live_.navigateToTolvanLiveHome(); }
  UnitSignal navigateToTolvanLiveCategories() override { return live_.navigateToTolvanLiveCategories(); }
  UnitSignal navigateToTolvanLiveCategoryID(uint32_t categoryID) override {
    return live_.navigateToTolvanLiveCategoryID(categoryID);
  }
  UnitSignal navigateToTournamentMatch(uint64_t matchID, uint64_t tournamentID, uint32_t gameID) override {
    return withUI([&](KWUIManager& ui) {
      return ui.navigateToRoute(KWTournamentsFeature::kMatchRoute,
                                {{"matchID", matchID}, {"tournamentID", tournamentID}, {"gameID", gameID}});
    });
  }
  UnitSignal navigateToChatPath(const nlohmann::json& payload) override {
    // The path navigation reports nothing back: the returned signal completes at once and does not
    // tell whether a screen was opened.
    return withUI([&](KWUIManager& ui) {
      ui.navigateToPath(payload);
      return UnitSignal::empty();
    });
  }
  UnitSignal presentLoginViewControllerForGuest() override {
    return withUI([](KWUIManager& ui) { return ui.presentLoginViewControllerForGuest(); });
  }
  // Without a landing manager the block is dropped and will not run later.
  void setCustomLandingBlock(std::function<void()> block) override {
    auto hub = hub_.lock();
    if (hub && hub->managerLandingView()) hub->managerLandingView()->setCustomLandingBlock(std::move(block));
  }

 private:
  // Runs f before returning, while the locked hub is still held, which is why the callers' lambdas
  // may capture their arguments by reference. A lambda stored for later could not. Without a hub
  // or UI manager, f is not run and the signal completes empty.
  template <class F>
  UnitSignal withUI(F f) {
    auto hub = hub_.lock();
    if (!hub || !hub->managerUI()) return UnitSignal::empty();
    return f(*hub->managerUI());
  }

  std::weak_ptr<KWClientStream> hub_;
  KWLiveNavigation live_;
};

// The search manager answers continued activities of its results.
class KWSearchLaunchDelegate final : public KWAppLaunchNavigationDelegate {
 public:
  explicit KWSearchLaunchDelegate(std::weak_ptr<KWSearchManager> search) : search_(std::move(search)) {}
  std::optional<bool> appLaunchHandleAppContinueUserActivity(const KWUserActivity& activity) override {
    auto search = search_.lock();
    // No value means that nobody answered, which the caller can tell apart from an answer of
    // false.
    if (!search) return std::nullopt;
    return search->appLaunchHandleAppContinueUserActivity(activity);
  }

 private:
  std::weak_ptr<KWSearchManager> search_;
};

// A manager that answers launch events itself, or none.
template <class T>
std::weak_ptr<KWAppLaunchNavigationDelegate> asDelegate(const std::shared_ptr<T>& manager) {
  // A type known to be a delegate is converted at compile time; another type is tested at run time
  // and yields an empty pointer if it is not one. A null manager also gives an empty pointer. The
  // result is weak, so setting a delegate does not extend a manager's life.
  if constexpr (std::is_base_of_v<KWAppLaunchNavigationDelegate, T>)
    return std::static_pointer_cast<KWAppLaunchNavigationDelegate>(manager);
  else
    return std::dynamic_pointer_cast<KWAppLaunchNavigationDelegate>(manager);
}

}  // namespace

// The hub must be owned by a shared pointer by now, since shared_from_this throws otherwise.
void installDeeplinkNavigation(KWClientStream& hub) {
  const auto& deeplinks = hub.managerDeeplink();
  if (!deeplinks) return;
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  deeplinks->setNavigator(std::make_shared<KWUIDeeplinkNavigator>(weak));
  deeplinks->setSiteParamsLookup([weak](const std::string& page) -> std::shared_ptr<KWDeeplinkRequest> {
    auto self = weak.lock();
    auto url = platform::URL::parse(page);
    // A page that does not parse as an address gives no request, just like a missing hub or sites
    // manager.
    if (!self || !self->managerSites() || !url) return nullptr;
    const nlohmann::json params = self->managerSites()->deeplinkParamsForURL(*url);
    // Only a JSON object counts as parameters; a null or a list from the sites manager means there
    // is no request for this page.
    if (!params.is_object()) return nullptr;
    return KWDeeplinkRequest::requestFromParams(params, page);
  });
}

// The router is made after the session's managers, and the delegates are read from the hub once,
// here. A manager replaced later would need this to run again.
void fillAppLaunchDelegates(KWClientStream& hub) {
  const auto& router = hub.managerAppLaunchNavigation();
  if (!router) return;
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  // The hub owns the router, so the callback holds the hub weakly to avoid a cycle. An event that
  // arrives without a UI manager is dropped.
  router->setQueueNavigationEvent([weak](const nlohmann::json& payload) {
    auto self = weak.lock();
    if (self && self->managerUI()) self->managerUI()->queueNavigationEvent(payload);
  });
  router->setDeepLinkDelegate(asDelegate(hub.managerDeeplink()));
  router->setGameShareDelegate(asDelegate(hub.managerGameShare()));
  if (hub.managerSearch()) {
    auto search = std::make_shared<KWSearchLaunchDelegate>(hub.managerSearch());
    // The adapter is created here and belongs to no manager, so the router is asked to keep it
    // before it is set as the delegate. The managers passed through asDelegate are owned by the
    // hub and need no such step.
    router->keepDelegate(search);
    router->setSearchDelegate(search);
  }
  router->setAuthorizeDelegate(asDelegate(hub.managerAuthorize()));
  router->setQrCodeDelegate(asDelegate(hub.managerQRCode()));
  router->setBannerDelegate(asDelegate(hub.managerFullBanner()));
}

}  // namespace tolvan
