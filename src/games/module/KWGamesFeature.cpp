#include "games/module/KWGamesFeature.h"

#include <nlohmann/json.hpp>

#include "games/KWGameAssistManager.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "games/screens/KWGameAssistViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "platform/storekit/StoreProductViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"

namespace tolvan {

void KWGamesFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWGameManager>([](KWClientStream& hub) {
    std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
    KWGameManager::Hooks hooks;
    hooks.presentAppStoreWithItunesID = [weak](const std::string& itunesID) {
      auto self = weak.lock();
      auto ui = self ? self->managerUI() : nullptr;
      int64_t id = 0;
      for (char c : itunesID) {
        if (c < '0' || c > '9' || id > (INT64_MAX - 9) / 10) return;
        id = id * 10 + (c - '0');
      }
      // The page shows itself; its outcome is not needed here. The UI
      // manager lives as long as the app, and with it the subscription.
      if (ui)
        ui->presentAppStoreWithItunesID(id).subscribe(
            ui->sessionLifetime(),
            [](const std::shared_ptr<platform::storekit::StoreProductViewController>&) {});
    };
    return KWManager::make<KWGameManager>(hub, std::move(hooks));
  });
  makers.add<KWGameCCMSManager>([](KWClientStream& hub) { return KWManager::make<KWGameCCMSManager>(hub); });
}

void KWGamesFeature::install(const KWFeatureContext& context) {
  context.routes.addScreen(
      KWUIStack::kGameAssistRoute,
      [hub = context.hub](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        if (!h || !params.is_object()) return nullptr;
        auto page = KWViewController::make<KWGameAssistViewController>(h->screenContext());
        const auto url = params.find("url");
        const auto added = params.find("addedSessionKey");
        if (url != params.end() && url->is_string())
          page->setLoadURL(url->get<std::string>(),
                           added != params.end() && added->is_boolean() && added->get<bool>());
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

void KWGamesFeature::fillGameCatalog(KWUIGameCatalog& catalog, const std::weak_ptr<KWClientStream>& weak) {
  catalog.portalGameCount = [weak]() -> std::size_t {
    auto hub = weak.lock();
    auto games = hub ? hub->managerGame() : nullptr;
    return games ? games->gamesWithPortal().size() : 0;
  };
  catalog.firstGameID = [weak]() -> std::optional<uint32_t> {
    auto hub = weak.lock();
    auto games = hub ? hub->managerGame() : nullptr;
    if (!games) return std::nullopt;
    auto ids = games->gameIDArr();
    return ids.empty() ? std::nullopt : std::optional<uint32_t>(ids.front());
  };
  catalog.hasGameContentWithoutLogin = [weak] {
    auto hub = weak.lock();
    auto ccms = hub ? hub->managerGameCCMS() : nullptr;
    return ccms && ccms->hasGameContentWithoutLogin();
  };
  catalog.hasGameContentWithoutLoginForGame = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    auto ccms = hub ? hub->managerGameCCMS() : nullptr;
    return ccms && ccms->hasGameContentWithoutLoginForGame(gameID);
  };
  catalog.hasDetailConfigURLForGameID = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    auto ccms = hub ? hub->managerGameCCMS() : nullptr;
    return ccms && ccms->detailConfigURLForGameID(gameID).has_value();
  };
  catalog.gameAssistQueryParams = [weak]() -> nlohmann::json {
    auto hub = weak.lock();
    auto assist = hub ? hub->managerGameAssist() : nullptr;
    return assist ? assist->queryParams() : nlohmann::json::object();
  };
  catalog.gameAssistURL = [weak](const std::string& url) -> std::string {
    auto hub = weak.lock();
    auto assist = hub ? hub->managerGameAssist() : nullptr;
    auto parsed = platform::URL::parse(url);
    if (!assist || !parsed) return url;
    return KWGameAssistManager::mergedURL(*parsed, assist->queryParams()).absoluteString();
  };
  catalog.portalTypeForGameID = [weak](uint32_t gameID) -> std::optional<int> {
    auto hub = weak.lock();
    auto games = hub ? hub->managerGame() : nullptr;
    auto game = games ? games->gameObjectForGameID(gameID) : nullptr;
    if (!game) return std::nullopt;
    return games->portalTypeForGame(*game);
  };
}

}  // namespace tolvan
