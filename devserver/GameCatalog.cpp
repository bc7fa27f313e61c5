/*
 * Keeps game records in memory and answers the app-info paths from them as JSON. install fills in
 * the demo games, registers the catalogue for of() and routes requests into answer(), where a
 * scripted body goes first, then the parameter check, then the records. One mutex guards records,
 * order and scripted bodies; it is not recursive, so code holding it must not call a method that
 * locks.
 */
#include "devserver/GameCatalog.h"

#include <algorithm>
#include <cstdlib>

#include "devserver/DevServer.h"
#include "devserver/GamePortals.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

nlohmann::json GameCatalog::gameRecord(uint32_t gameID, const std::string& name, const std::string& scheme) {
  return {{"app_id", gameID},
          {"name", name},
          {"icon_url", "https://cdn.tolvan.test/games/" + std::to_string(gameID) + ".png"},
          {"client_type", 1},
          {"recommended", false},
          {"scheme", scheme + "://"},
          {"store_app_name", std::to_string(900000 + gameID)},
          {"description", name + " on the demo catalogue."},
          {"test_mode", false}};
}

std::shared_ptr<GameCatalog> GameCatalog::install(DevServer& server) {
  auto catalog = std::make_shared<GameCatalog>();
  auto puzzle = gameRecord(kDemoGameID, "Puzzle Night", kDemoGameScheme);
  puzzle["category_name"] = "Puzzle";
  puzzle["flag"] = 3;
  puzzle["cover_image_url"] = "https://cdn.tolvan.test/zub/game_cover/7.png";
  puzzle["short_description"] = "Match tiles through the night.";
  catalog->setGame(puzzle);
  auto racers = gameRecord(kDemoSecondGameID, "Star Racers", "starracers");
  racers["category_name"] = "Racing";
  racers["flag"] = 6;
  racers["cover_image_url"] = "https://cdn.tolvan.test/zub/game_cover/8.png";
  racers["short_description"] = "Race between the stars.";
  catalog->setGame(racers);
  auto live = gameRecord(kLiveAppGameID, "Tolvan Live", "tolvanlive");
  live["client_type"] = 2;
  live["detail_info_url"] = "https://live.tolvan.test/";
  catalog->setGame(live);
  WebApiRegistry::put(server, "games", catalog);
  // The routes hold no ownership: once the catalogue is gone they answer 404.
  std::weak_ptr<GameCatalog> weak = catalog;
  for (const char* path : {kDetailPath, kAllPath, kLitePath}) {
    server.router().get(path, [weak, path](const HttpRequest& r) {
      auto self = weak.lock();
      if (!self) return HttpResponse::notFound();
      return HttpResponse::json(self->answer(path, r.queryParams()));
    });
  }
  installGamePortals(server);
  return catalog;
}

nlohmann::json GameCatalog::answer(const std::string& path, const std::map<std::string, std::string>& query) {
  // Taken before the parameters are checked, so a request with wrong parameters also gets the
  // scripted body and uses it up.
  if (auto body = scripted(path)) return *body;
  // A copy, because operator[] adds missing keys; an absent "platform" reads as "" and is refused.
  auto params = query;
  if (params["platform"] != "1" || params["client_type"] != "1")
    return {{"status", 1}, {"error", "error_params"}};
  if (path == kDetailPath) {
    // atol gives 0 for missing or non-numeric text, which ends as an unknown app.
    const long id = std::atol(params["app_id"].c_str());
    auto record = id > 0 ? game(static_cast<uint32_t>(id)) : std::nullopt;
    if (!record) return {{"status", 1}, {"error", "error_app_not_found"}};
    (*record)["status"] = 0;
    return *record;
  }
  nlohmann::json apps = nlohmann::json::array();
  // Locked only from here on, since scripted() and game() above take the same mutex.
  std::lock_guard lock(mutex_);
  if (path == kAllPath) {
    // order_ keeps the order of adding, while the map would sort by id.
    for (uint32_t id : order_) apps.push_back(games_[id]);
  } else {
    std::string ids = params["app_ids"];
    size_t start = 0;
    // For "7,8" the passes start at 0 and 2, then start becomes 4 and the loop ends. Empty items
    // read as 0 and are skipped; a repeated id is listed twice.
    while (start <= ids.size()) {
      const size_t end = std::min(ids.find(',', start), ids.size());
      const long id = std::atol(ids.substr(start, end - start).c_str());
      if (auto it = games_.find(static_cast<uint32_t>(id)); id > 0 && it != games_.end())
        apps.push_back({{"app_id", id}, {"icon_url", it->second["icon_url"]}, {"name", it->second["name"]}});
      start = end + 1;
    }
  }
  return {{"status", 0}, {"apps", apps}};
}

void GameCatalog::answerNextRequest(const std::string& path, nlohmann::json body) {
  std::lock_guard lock(mutex_);
  // A second body for the same path replaces one still waiting.
  scripted_[path] = std::move(body);
}

std::optional<nlohmann::json> GameCatalog::scripted(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = scripted_.find(path);
  if (it == scripted_.end()) return std::nullopt;
  // Moved out and erased under one lock, so a single request gets it even when several arrive
  // together.
  auto body = std::move(it->second);
  scripted_.erase(it);
  return body;
}

std::shared_ptr<GameCatalog> GameCatalog::of(const DevServer& server) {
  return WebApiRegistry::of<GameCatalog>(server, "games");
}

void GameCatalog::setGame(nlohmann::json record) {
  const uint32_t id = record.value("app_id", 0u);
  std::lock_guard lock(mutex_);
  // Must come before the assignment below, which creates the entry. A replaced record keeps its
  // place in the order.
  if (!games_.count(id)) order_.push_back(id);
  games_[id] = std::move(record);
}

void GameCatalog::removeGame(uint32_t gameID) {
  std::lock_guard lock(mutex_);
  games_.erase(gameID);
  std::erase(order_, gameID);
}

std::optional<nlohmann::json> GameCatalog::game(uint32_t gameID) const {
  std::lock_guard lock(mutex_);
  auto it = games_.find(gameID);
  if (it == games_.end()) return std::nullopt;
  // The caller gets a copy, so answer() can add "status" without changing the catalogue.
  return it->second;
}

}  // namespace devserver
