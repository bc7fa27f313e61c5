#include "devserver/GameCatalog.h"

#include <cstdlib>

#include "devserver/DevServer.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

nlohmann::json GameCatalog::gameRecord(uint32_t gameID, const std::string& name, const std::string& scheme) {
  return {{"app_id", gameID},
          {"name", name},
          {"icon_url", "https://cdn.devserver.test/games/" + std::to_string(gameID) + ".png"},
          {"client_type", 1},
          {"recommended", false},
          {"scheme", scheme + "://"},
          {"store_app_name", std::to_string(900000 + gameID)},
          {"description", name + " on the demo catalogue."},
          {"test_mode", false}};
}

std::shared_ptr<GameCatalog> GameCatalog::install(DevServer& server) {
  auto catalog = std::make_shared<GameCatalog>();
  catalog->setGame(gameRecord(kDemoGameID, "Puzzle Night", kDemoGameScheme));
  catalog->setGame(gameRecord(kDemoSecondGameID, "Star Racers", "starracers"));
  auto live = gameRecord(kLiveAppGameID, "Tolvan Live", "tolvanlive");
  live["client_type"] = 2;
  catalog->setGame(live);
  WebApiRegistry::put(server, "games", catalog);
  std::weak_ptr<GameCatalog> weak = catalog;
  server.router().get("/api/app/detail", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    auto params = r.queryParams();
    if (params["platform"] != "1" || params["client_type"] != "1")
      return HttpResponse::json({{"status", 1}, {"error", "error_params"}});
    const long id = std::atol(params["app_id"].c_str());
    auto record = self && id > 0 ? self->game(static_cast<uint32_t>(id)) : std::nullopt;
    if (!record) return HttpResponse::json({{"status", 1}, {"error", "error_app_not_found"}});
    (*record)["status"] = 0;
    return HttpResponse::json(*record);
  });
  return catalog;
}

std::shared_ptr<GameCatalog> GameCatalog::of(const DevServer& server) {
  return WebApiRegistry::of<GameCatalog>(server, "games");
}

void GameCatalog::setGame(nlohmann::json record) {
  const uint32_t id = record.value("app_id", 0u);
  std::lock_guard lock(mutex_);
  games_[id] = std::move(record);
}

void GameCatalog::removeGame(uint32_t gameID) {
  std::lock_guard lock(mutex_);
  games_.erase(gameID);
}

std::optional<nlohmann::json> GameCatalog::game(uint32_t gameID) const {
  std::lock_guard lock(mutex_);
  auto it = games_.find(gameID);
  if (it == games_.end()) return std::nullopt;
  return it->second;
}

}  // namespace devserver
