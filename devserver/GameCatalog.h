#pragma once
// The app-info service's game records ("/api/app/detail?app_id=N", in the
// payment-service envelope: the record with "status" 0, or a non-zero
// "status" with an "error" text for a game it does not know). Games share
// into chats on the record's behalf, and a game share's call back goes to
// the record's URL scheme. The demo catalogue holds two game apps and the
// live streams' entry; tests add or change records. Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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

  // A full record (its "app_id" names it); replaces one of the same id.
  void setGame(nlohmann::json record);
  void removeGame(uint32_t gameID);
  std::optional<nlohmann::json> game(uint32_t gameID) const;
  // A record with the required keys and a scheme of its own.
  static nlohmann::json gameRecord(uint32_t gameID, const std::string& name, const std::string& scheme);

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, nlohmann::json> games_;
};

}  // namespace devserver
