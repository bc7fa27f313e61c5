/*
 * Connects the deep-link manager to the rest of the session in two ways: a navigator that turns
 * each kind of destination into a route, and a look-up that turns a web page's address into a
 * deep-link request. The install function hands both to the manager and does nothing if the hub
 * has no deep-link manager yet, so it must run after that manager is made. Both hold the hub
 * weakly and fetch the managers they use again at each call, so a replaced or missing manager is
 * noticed then and not at install time.
 */
#include "deeplink/module/KWDeeplinkNavigation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkNavigator.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "hub/KWClientStream.h"
#include "live/KWLiveRoutes.h"
#include "platform/foundation/URL.h"
#include "ports/KWGameRoutes.h"
#include "ports/KWPortalPage.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

// What the portal page reads of a link to a game's page.
KWPortalPageLink deeplinkNavigationPageLink(const KWDeeplinkGameDetailRequest& request) {
  KWPortalPageLink link(request.gameID);
  link.pageURL = request.pageURL;
  link.tab = request.tab;
  link.moreItem = request.moreItem;
  link.tabKey = request.tabKey;
  link.me = request.me;
  return link;
}

using UnitSignal = rx::Signal<rx::Unit>;

class KWUIDeeplinkNavigator final : public KWDeeplinkNavigator {
 public:
  explicit KWUIDeeplinkNavigator(std::weak_ptr<KWClientStream> hub) : hub_(hub) {}

  UnitSignal navigateToRoute(const std::string& route, const nlohmann::json& params) override {
    return withUI([&](KWUIManager& ui) { return ui.navigateToRoute(route, params); });
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& url) override {
    return withUI([&](KWUIManager& ui) { return ui.navigate(kKWWebDeeplinkPageRoute, {.url = url}); });
  }
  UnitSignal navigateToGameAssistURL(const std::string& url) override {
    return withUI([&](KWUIManager& ui) { return ui.navigate(kKWGameAssistRoute, {.url = url}); });
  }
  UnitSignal navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& request) override {
    return withUI(
        [&](KWUIManager& ui) { return ui.navigateToGameDeeplink(deeplinkNavigationPageLink(request)); });
  }
  // The live destinations hand the weak hub to kwNavigate and so bypass withUI and its check for a
  // UI manager.
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t channelID) override {
    return kwNavigate(hub_, kKWLiveChannelRoute, {.channelID = channelID});
  }
  UnitSignal navigateToTolvanTVWithChannelAlias(const std::string& alias) override {
    return kwNavigate(hub_, kKWLiveChannelRoute, {.channelAlias = alias});
  }
  UnitSignal navigateToTolvanLiveHome() override { return kwNavigate(hub_, kKWLiveHomeRoute); }
  UnitSignal navigateToTolvanLiveCategories() override { return kwNavigate(hub_, kKWLiveCategoriesRoute); }
  UnitSignal navigateToTolvanLiveCategoryID(uint32_t categoryID) override {
    return kwNavigate(hub_, kKWLiveCategoryRoute, {.categoryID = categoryID});
  }
  UnitSignal navigateToChatPath(const nlohmann::json& payload) override {
    // The outcome of navigateToPath is not passed on: the caller gets an empty signal whether or
    // not a chat was opened.
    return withUI([&](KWUIManager& ui) {
      ui.navigateToPath(payload);
      return UnitSignal::empty();
    });
  }
  UnitSignal presentLoginViewControllerForGuest() override {
    return withUI([](KWUIManager& ui) { return ui.presentLoginViewControllerForGuest(); });
  }
  void setCustomLandingBlock(std::function<void()> block) override {
    // Without a hub or a landing manager the block is dropped, not kept for later.
    auto hub = hub_.lock();
    if (hub && hub->manager<KWLandingViewManager>())
      hub->manager<KWLandingViewManager>()->setCustomLandingBlock(std::move(block));
  }

 private:
  // Runs f at once, before returning, which is why the callers' lambdas may capture their
  // arguments by reference. The locked hub keeps the session alive while f runs; with no hub or UI
  // manager f is not called and the signal is empty.
  template <class F>
  UnitSignal withUI(F f) {
    auto hub = hub_.lock();
    if (!hub || !hub->manager<KWUIManager>()) return UnitSignal::empty();
    return f(*hub->manager<KWUIManager>());
  }

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void installDeeplinkNavigation(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  const auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
  if (!deeplinks) return;
  deeplinks->setNavigator(std::make_shared<KWUIDeeplinkNavigator>(weak));
  // The look-up is stored in a manager of the hub, so it captures the hub weakly; a strong capture
  // would let the hub keep itself alive.
  deeplinks->setSiteParamsLookup([weak](const std::string& page) -> std::shared_ptr<KWDeeplinkRequest> {
    auto self = weak.lock();
    auto url = platform::URL::parse(page);
    auto links = self ? self->manager<KWDeeplinkManager>() : nullptr;
    if (!links || !self->manager<KWSitesManager>() || !url) return nullptr;
    const nlohmann::json params = self->manager<KWSitesManager>()->deeplinkParamsForURL(*url);
    // Anything but a JSON object means the page has no deep link, and null tells the caller so.
    if (!params.is_object()) return nullptr;
    return KWDeeplinkRequest::requestFromParams(params, page, links->types());
  });
}

}  // namespace tolvan
