#include "deeplink/module/KWDeeplinkNavigation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkNavigator.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "shell/KWLiveNavigation.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "tournaments/match/KWTournamentRoutes.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

class KWUIDeeplinkNavigator final : public KWDeeplinkNavigator {
 public:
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
      return ui.navigateToRoute(kKWTournamentMatchRoute,
                                {{"matchID", matchID}, {"tournamentID", tournamentID}, {"gameID", gameID}});
    });
  }
  UnitSignal navigateToChatPath(const nlohmann::json& payload) override {
    return withUI([&](KWUIManager& ui) {
      ui.navigateToPath(payload);
      return UnitSignal::empty();
    });
  }
  UnitSignal presentLoginViewControllerForGuest() override {
    return withUI([](KWUIManager& ui) { return ui.presentLoginViewControllerForGuest(); });
  }
  void setCustomLandingBlock(std::function<void()> block) override {
    auto hub = hub_.lock();
    if (hub && hub->manager<KWLandingViewManager>())
      hub->manager<KWLandingViewManager>()->setCustomLandingBlock(std::move(block));
  }

 private:
  template <class F>
  UnitSignal withUI(F f) {
    auto hub = hub_.lock();
    if (!hub || !hub->manager<KWUIManager>()) return UnitSignal::empty();
    return f(*hub->manager<KWUIManager>());
  }

  std::weak_ptr<KWClientStream> hub_;
  KWLiveNavigation live_;
};

}  // namespace

void installDeeplinkNavigation(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  const auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
  if (!deeplinks) return;
  deeplinks->setNavigator(std::make_shared<KWUIDeeplinkNavigator>(weak));
  deeplinks->setSiteParamsLookup([weak](const std::string& page) -> std::shared_ptr<KWDeeplinkRequest> {
    auto self = weak.lock();
    auto url = platform::URL::parse(page);
    if (!self || !self->manager<KWSitesManager>() || !url) return nullptr;
    const nlohmann::json params = self->manager<KWSitesManager>()->deeplinkParamsForURL(*url);
    if (!params.is_object()) return nullptr;
    return KWDeeplinkRequest::requestFromParams(params, page);
  });
}

}  // namespace tolvan
