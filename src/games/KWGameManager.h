#pragma once
// The game records by id: the full record of a game from the app-info
// service ("app/detail"), kept in memory for the session and served without
// a request while it is at most 300 s old. Concurrent look-ups of one game
// share one request. A failed refresh answers with the stored record when
// there is one; a reply that arrives after the game locale or the region
// changed fails with the wrong-region error and stores nothing. Main loop
// only; re-created with every session.
//
// The ids of the games the user plays come from "user/get_recent_games" of
// the app service: kept for the session and served without a request while
// at most 300 s old (unless forced, or the testers' switch turns the game
// cache off); concurrent callers share one request.
//
// What the rest of the games subsystem keeps (the catalogue, short records,
// scores, open ids and their files) comes with that subsystem.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/KWGameObject.h"
#include "hub/KWManager.h"
#include "rx/Signal.h"

namespace tolvan {

class KWGameManager : public KWManager {
 public:
  using GamePtr = std::shared_ptr<const KWGameObject>;
  static constexpr double kDetailFreshSeconds = 300;

  explicit KWGameManager(KWClientStream& stream) : KWManager(stream, "KWGameManager") {}

  // The stored record, or null.
  GamePtr gameObjectForGameID(uint32_t gameID) const;
  // Stores (stamped now) and replaces the record of its id.
  void updatedGameObject(KWGameObject game);
  // One record: the stored one while fresh and not forced, else fetched.
  rx::Signal<GamePtr> updatedGameObjectForGameID(uint32_t gameID, bool forceUpdate);

  // The ids of the current user's games: the stored list while fresh and
  // not forced, else fetched (one request for every caller meanwhile). A
  // failed fetch fails; the stored list stays as it was.
  rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool forceUpdate);
  static constexpr double kUserGamesFreshSeconds = 300;

  // The game locale of the app's language ("en_SG", "zh_TW", ...; "en" for
  // any other language) and the game country (the hub's region).
  static std::string gameLocaleForLanguage(const std::optional<std::string>& language);
  std::string currentGameLocale() const;
  std::string currentGameCountry() const;
  // "<app-info base>/api/"; empty when the deployment names no app-info host.
  static std::string appInfoServiceURLForCurrentEnv();

 private:
  rx::Signal<GamePtr> requestGameObject(uint32_t gameID, const std::string& locale,
                                        const std::string& country);

  rx::Signal<std::vector<int64_t>> requestUserGameIDs();

  std::map<uint32_t, GamePtr> games_;
  std::vector<int64_t> userGameIDs_;
  std::optional<platform::WallTime> userGameIDsUpdated_;
};

}  // namespace tolvan
