#include "games/module/KWGamesFeature.h"

#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "platform/storekit/StoreProductViewController.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIManager.h"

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

void KWGamesFeature::install(const KWFeatureContext&) {}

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
  catalog.portalTypeForGameID = [weak](uint32_t gameID) -> std::optional<int> {
    auto hub = weak.lock();
    auto games = hub ? hub->managerGame() : nullptr;
    auto game = games ? games->gameObjectForGameID(gameID) : nullptr;
    if (!game) return std::nullopt;
    return games->portalTypeForGame(*game);
  };
}

}  // namespace tolvan
