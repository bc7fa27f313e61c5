#pragma once
// The lucky-draw service's stand-in (https only; plain http is refused with
// 403), and the app service's two answers about the user's games:
//  - GET "/service/luckydraw/" (region, tid, sk): the region's games, the
//    user's cooldown expiry there (absent before the first spin) and the
//    server time (the platform clock). SG lists the portal's game (0, with
//    server choice), "Puzzle Night" (7, version 3 as a number, six prize
//    categories with colours and icons, one the empty prize), "Star Racers"
//    (8, a mobile game with server choice) and a filtered game (9); other
//    regions the two catalogue games.
//  - POST "/service/luckydraw/" (form: region, game, tid, version,
//    server_id and role_id, sk): a spin. The category comes from a seeded
//    sequence per user; the draw goes first into the user's history of the
//    region and sets the cooldown (8 hours; the short switch, which make run
//    turns on, makes it kShortCooldownSeconds).
//    Refusals: 25 for another version than the game's, 21 an unknown game,
//    22 the portal's game without a server or a server and role that are not
//    one of the user's, 30 while the cooldown runs.
//  - GET "/service/luckydraw_history" (region, tid, sk): the user's draws in
//    the region, newest first.
//  - GET "/api/user/get_app_role_info" (session_key, app_id): two roles on
//    two servers for the portal's game, three on two servers for Star
//    Racers; no "roles" for other games.
//  - GET "/api/user/get_recent_games" (app_id, session_key): the ids of the
//    user's games (8 and 7 unless a test sets them), in the app service's
//    envelope: "games" (the catalogue's "game_id", "icon", "name") and the
//    bare ids under "result.app_ids".
//  - GET "/api/user/get_friends_app_score" (session_key, app_id): the
//    friends' scores ("scores": uid, nickname, icon, score) in game 7
//    (demo2, Chidi); none in other games.
// "sk" and "session_key" must be a key issued to the user (by the messenger,
// 278, or added by a test) and, with "tid", name that user: else "error" 10.
// Tests script the next lucky-draw answer's "error" (a number such as 11, or
// a text) or a whole body. Thread-safe.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

class LuckyDrawService {
 public:
  static constexpr const char* kConfigPath = "/service/luckydraw/";
  static constexpr const char* kHistoryPath = "/service/luckydraw_history";
  static constexpr const char* kRoleInfoPath = "/api/user/get_app_role_info";
  static constexpr const char* kRecentGamesPath = "/api/user/get_recent_games";
  static constexpr const char* kFriendsScoresPath = "/api/user/get_friends_app_score";
  static constexpr int64_t kDefaultCooldownSeconds = 8 * 3600;
  // The short switch's cooldown: long enough to read the count-down, short
  // enough to see it end and the wheel come back (the devserver's
  // --short-luckydraw-cooldown).
  static constexpr int64_t kShortCooldownSeconds = 30;
  static constexpr uint32_t kPortalGameID = 0;
  static constexpr uint32_t kFilteredGameID = 9;

  // The category and prize icons the configuration names, below this
  // server's https address: "/zub/luckydraw/<id>.png", a white star (a
  // won prize's "/zub/luckydraw/prize/<id>.png" a gold one, for the white
  // congratulations cards) of 45 points at 2x on a clear
  // ground (so it shows on every slice colour); other names are not found.
  static constexpr const char* kIconPath = "/zub/luckydraw/";
  static std::optional<std::vector<std::uint8_t>> iconForPath(const std::string& path);

  static std::shared_ptr<LuckyDrawService> install(DevServer& server);
  static std::shared_ptr<LuckyDrawService> of(const DevServer& server);

  // --- Scripts -----------------------------------------------------------------------
  // A key of one user, until `expiry` (seconds of the platform clock) when given.
  void addSessionKey(const std::string& key, uint64_t uid, std::optional<int64_t> expiry = std::nullopt);
  void setCooldownSeconds(int64_t seconds);
  void useShortCooldown() { setCooldownSeconds(kShortCooldownSeconds); }
  // The next lucky-draw answer is {"error": value} (a number, a numeric text or any text).
  void failNextRequest(nlohmann::json value);
  // The next lucky-draw answer is this body as it stands.
  void answerNextRequest(nlohmann::json body);
  // The version a game of the configuration announces (and a spin must send).
  void setGameVersion(uint32_t gameID, nlohmann::json version);
  void setRecentGames(uint64_t uid, std::vector<int64_t> gameIDs);
  void setSeed(uint64_t seed);

  // --- Read-outs ---------------------------------------------------------------------
  // The user's last spin: the game's code and the server and role it named ("" for none).
  struct Spin {
    std::string game, serverID, roleID;
  };
  std::optional<Spin> lastSpin(uint64_t uid) const;
  // The roles the user has in a game (the role-info answer's "roles").
  static nlohmann::json rolesOfGame(uint32_t gameID);
  // The user's draws in a region, newest first.
  std::vector<nlohmann::json> history(uint64_t uid, const std::string& region) const;
  // The region's configuration as the user would get it now.
  nlohmann::json configuration(uint64_t uid, const std::string& region) const;

 private:
  struct UserRegion {
    std::deque<nlohmann::json> draws;
    std::optional<int64_t> cooldownExpiry;
  };
  std::optional<uint64_t> userOfKey(const std::string& key) const;
  // The user the request's key and "tid" name, else none.
  std::optional<uint64_t> luckyDrawUser(const std::map<std::string, std::string>& params) const;
  std::optional<nlohmann::json> scripted();
  nlohmann::json games(const std::string& region) const;
  nlohmann::json answerConfig(const HttpRequest& r);
  nlohmann::json answerSpin(const HttpRequest& r);
  nlohmann::json answerHistory(const HttpRequest& r);
  nlohmann::json answerRoles(const HttpRequest& r) const;
  static bool hasRole(uint32_t gameID, const std::string& serverID, const std::string& roleID);
  nlohmann::json answerRecentGames(const HttpRequest& r) const;
  nlohmann::json answerFriendsScores(const HttpRequest& r) const;

  mutable std::mutex mutex_;
  DevServer* server_ = nullptr;
  std::map<std::string, std::pair<uint64_t, std::optional<int64_t>>> keys_;
  std::map<std::pair<uint64_t, std::string>, UserRegion> users_;
  std::map<uint32_t, nlohmann::json> versions_;
  std::map<uint64_t, std::vector<int64_t>> recentGames_;
  std::map<uint64_t, uint64_t> spins_;
  std::map<uint64_t, Spin> lastSpins_;
  std::optional<nlohmann::json> nextAnswer_;
  int64_t cooldownSeconds_ = kDefaultCooldownSeconds;
  uint64_t seed_ = 93;
};

}  // namespace devserver
