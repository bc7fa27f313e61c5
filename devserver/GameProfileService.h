#pragma once
// The game-profile service's stand-in (HTTPS only): GET "/api/game_profile/"
// with the query region, uid and native. Known users answer their profile:
// name, nickname, avatar and per game (7 Puzzle Night, 8 Star Racers) the
// forum statistics (tag ids 0 to 4 across the demo world) and the game's own
// figures, one with a "redirect_url". An unknown user is answered 500
// {"error": "error_server"}. Tests put profiles in or script the next answer.
// Thread-safe.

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
struct HttpRequest;

class GameProfileService {
 public:
  static constexpr const char* kPath = "/api/game_profile/";
  static std::shared_ptr<GameProfileService> install(DevServer& server);
  static std::shared_ptr<GameProfileService> of(const DevServer& server);

  void setProfile(uint64_t uid, nlohmann::json profile);
  // The next answer: this status and body.
  void answerNext(int status, nlohmann::json body);
  // A profile in the service's form for the demo world's users.
  static nlohmann::json demoProfile(uint64_t uid, const std::string& name, int tagSeed);

 private:
  std::mutex mutex_;
  std::map<uint64_t, nlohmann::json> profiles_;
  std::optional<std::pair<int, nlohmann::json>> next_;
};

}  // namespace devserver
