/*
 * Joins the games subsystem to the app in two steps. The first tells the registry which session
 * managers exist and how to build those that need hooks or ports. The second gives the root UI
 * manager a catalogue of game lookups, provides the port through which game screens reach the root
 * UI, and adds the game routes. Lookups that read a manager hold the hub weakly and find the
 * manager when called, so they follow its current state and give none, zero, false or no action
 * when it is missing.
 */
#include "games/module/KWGamesFeature.h"

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "games/KWFBGameConnectManager.h"
#include "games/KWGameAssistManager.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "games/module/KWGameRouteMakers.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "games/screens/KWChooseGameDatasource.h"
#include "games/screens/KWGameScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/storekit/StoreProductViewController.h"
#include "ports/KWGameRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The game screens' calls into the root UI, on a hub held weakly: nothing
// happens once it is gone.
class KWGamesFeatureScreenServices : public KWGameScreenServices {
 public:
  explicit KWGamesFeatureScreenServices(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void resetRootViewController() override {
    if (auto ui = this->ui()) ui->resetRootViewController();
  }
  void navigateToGameID(uint32_t gameID) override {
    if (auto ui = this->ui()) kw_subscribeEmpty(ui->navigateToGameID(gameID));
  }
  // None has two causes a caller cannot tell apart: no UI manager to ask, or one that reports no
  // portal game.
  std::optional<uint32_t> portalGameID() override {
    auto ui = this->ui();
    return ui ? ui->portalGameID() : std::nullopt;
  }

 private:
  // Fetched on each call instead of being stored, so the methods above have to test it for null.
  std::shared_ptr<KWUIManager> ui() const { return kwHubManager<KWUIManager>(hub_); }

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWGamesFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWGameManager>("KWGameManager")
      .provides<KWRecentGames>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
        KWGameManager::Hooks hooks;
        // The hook stays with the manager, so a strong hub pointer here would let the manager
        // prolong the hub's life; the lock lasts for one call.
        hooks.presentAppStoreWithItunesID = [weak](const std::string& itunesID) {
          auto self = weak.lock();
          auto ui = self ? self->manager<KWUIManager>() : nullptr;
          int64_t id = 0;
          // Reads the text as a decimal number and gives up, opening nothing, at the first
          // character that is not a digit: "310" grows through 3 and 31 to 310, while "31a" stops
          // at the "a". The range test comes before the multiplication because signed overflow is
          // undefined; an id of at most (INT64_MAX - 9) / 10 still has room for ten times itself
          // plus 9.
          for (char c : itunesID) {
            if (c < '0' || c > '9' || id > (INT64_MAX - 9) / 10) return;
            id = id * 10 + (c - '0');
          }
          // The page shows itself; its outcome is not needed here. The UI
          // manager lives as long as the app, and with it the subscription.
          if (ui)
            ui->navigate(kKWAppStoreRoute, {.itunesID = id})
                .subscribe(ui->sessionLifetime(), [](const rx::Unit&) {});
        };
        return KWManager::make<KWGameManager>(hub, std::move(hooks));
      });
  // Content without a login reads the portal configurations the script host
  // keeps (none when the host is left out of the app).
  managers.session<KWGameCCMSManager>("KWGameCCMSManager")
      .uses<KWGamePortalConfigs>()
      .provides<KWGameContentPictures>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWGameCCMSManager>(deps.hub(), deps.port<KWGamePortalConfigs>());
      });
  // These two take no hooks and no ports, so they are registered without a make function.
  managers.session<KWFBGameConnectManager>("KWFBGameConnectManager");
  managers.session<KWGameAssistManager>("KWGameAssistManager");
}

void KWGamesFeature::install(const KWFeatureContext& context) {
  installGameCatalog(context.hub);
  std::weak_ptr<KWClientStream> weak = context.hub;
  context.ports.provide<KWGameScreenServices>(std::make_shared<KWGamesFeatureScreenServices>(weak));
  kwAddGameRoutes(context.routes, weak);
}

// The root's choice reads the landing game of the current region (the
// landing manager's) and the session's game and content-info managers.
void KWGamesFeature::installGameCatalog(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  // With no UI manager there is nothing to hand a catalogue to; install still goes on to the port
  // and the routes.
  const auto& ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return;
  KWUIGameCatalog catalog;
  fillGameCatalog(catalog, weak);
  catalog.clearLandingGame = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWLandingViewManager>())
      self->manager<KWLandingViewManager>()->clearLandingGame();
  };
  catalog.landingGameID = [weak]() -> std::optional<uint32_t> {
    auto self = weak.lock();
    return self && self->manager<KWLandingViewManager>()
               ? self->manager<KWLandingViewManager>()->landingGameID()
               : std::nullopt;
  };
  ui->setGameCatalog(std::move(catalog));
}

void KWGamesFeature::fillGameCatalog(KWUIGameCatalog& catalog, const std::weak_ptr<KWClientStream>& weak) {
  catalog.portalGameCount = [weak]() -> std::size_t {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    return games ? games->gamesWithPortal().size() : 0;
  };
  catalog.firstGameID = [weak]() -> std::optional<uint32_t> {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    if (!games) return std::nullopt;
    auto ids = games->gameIDArr();
    return ids.empty() ? std::nullopt : std::optional<uint32_t>(ids.front());
  };
  catalog.hasGameContentWithoutLogin = [weak] {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    return ccms && ccms->hasGameContentWithoutLogin();
  };
  catalog.hasGameContentWithoutLoginForGame = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    return ccms && ccms->hasGameContentWithoutLoginForGame(gameID);
  };
  catalog.hasDetailConfigURLForGameID = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    auto ccms = hub ? hub->manager<KWGameCCMSManager>() : nullptr;
    return ccms && ccms->detailConfigURLForGameID(gameID).has_value();
  };
  // Each call builds a new datasource, and with it a new copy of the game list; an earlier
  // datasource keeps the list it started with.
  catalog.chooseGameDatasource =
      [weak](platform::ui::ViewController& presenter) -> std::shared_ptr<RZElementsDatasource> {
    return KWChooseGameDatasource::create(presenter, KWScreenContext::of(weak));
  };
  catalog.portalTypeForGameID = [weak](uint32_t gameID) -> std::optional<int> {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    auto game = games ? games->gameObjectForGameID(gameID) : nullptr;
    // A game found here also proves that games is set, so the next line needs no test of its own.
    // None keeps an unknown game apart from the real type values.
    if (!game) return std::nullopt;
    return games->portalTypeForGame(*game);
  };
}

}  // namespace tolvan
