#pragma once
// The app-info service's game records, in the payment-service envelope
// ("status" 0, or a non-zero "status" with an "error" text):
//  - "/api/app/detail?app_id=N": the record itself ("error_app_not_found"
//    for a game it does not know);
//  - "/api/app/all": {"apps": [records in catalogue order]};
//  - "/api/app/lite_info_list?app_ids=1,2": {"apps": [id, icon, name]} of
//    the known ones.
// Each asks "platform" 1 and "client_type" 1 ("error_params" otherwise).
// Games share into chats on the record's behalf, and a game share's call
// back goes to the record's URL scheme. The demo catalogue holds Puzzle
// Night (7), Star Racers (8) and the live streams' entry (10042), their icons
// on the content CDN's host (DemoGameAssist draws them); the content
// CDN carries the SG content info and the two games' portal configurations
// (devserver/GamePortals). Tests add or change records, or script the next
// reply of a path. Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

inline constexpr uint32_t kDemoGameID = 7;         // "Puzzle Night", scheme "puzzlenight"
inline constexpr uint32_t kDemoSecondGameID = 8;   // "Star Racers", scheme "starracers"
inline constexpr uint32_t kLiveAppGameID = 10042;  // the live streams, on whose behalf channels are shared
inline constexpr const char* kDemoGameScheme = "puzzlenight";

class GameCatalog {
 public:
  static std::shared_ptr<GameCatalog> install(DevServer& server);
  static std::shared_ptr<GameCatalog> of(const DevServer& server);

  static constexpr const char* kDetailPath = "/api/app/detail";
  static constexpr const char* kAllPath = "/api/app/all";
  static constexpr const char* kLitePath = "/api/app/lite_info_list";

  // A full record (its "app_id" names it); replaces one of the same id, else
  // goes to the end of the catalogue.
  void setGame(nlohmann::json record);
  // The next reply of one of the paths above is this body as it stands.
  void answerNextRequest(const std::string& path, nlohmann::json body);
  void removeGame(uint32_t gameID);
  std::optional<nlohmann::json> game(uint32_t gameID) const;
  // A record with the required keys and a scheme of its own.
  static nlohmann::json gameRecord(uint32_t gameID, const std::string& name, const std::string& scheme);

 private:
  nlohmann::json answer(const std::string& path, const std::map<std::string, std::string>& params);
  std::optional<nlohmann::json> scripted(const std::string& path);

  mutable std::mutex mutex_;
  std::map<uint32_t, nlohmann::json> games_;
  std::vector<uint32_t> order_;
  std::map<std::string, nlohmann::json> scripted_;
};

}  // namespace devserver
