#pragma once
// The game requests of the web service: the app-info service's short
// records ("app/lite_info_list"), full record ("app/detail") and catalogue
// ("app/all"), and the app service's user-bound recent games
// ("user/get_recent_games") and friends' scores ("user/get_friends_app_score").
// GETs in the payment service's request shape; every reply is checked for
// its shape (each entry holds the required keys, the lists are arrays of
// objects: server error 999 otherwise) before it is mapped. Every failure
// passes the web service's error handler. Keeps no state; the game manager
// is the only caller and adds caching and the region and user checks.
//
// The session key of the user-bound requests travels only to an https host.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "games/KWGameObject.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace tolvan {

class KWWebServiceCore;

class KWGameWebService {
 public:
  using GameRef = std::shared_ptr<KWGameObject>;
  using StoredGame = std::function<GameRef(uint32_t gameID)>;
  using CatalogReply = std::pair<KWGameListObject, std::vector<GameRef>>;
  using UserGamesReply = std::pair<KWUserGameListObject, std::vector<KWGameLiteObject>>;

  // "<app-info base>/api/" of the environment; empty when none is configured.
  static std::string appInfoServiceURLForCurrentEnv(bool useTest);

  // The shape checks (true: every entry holds the keys; else error 999).
  static std::optional<platform::Error> validateGameJSONArrForGameLiteAPI(const nlohmann::json& entries);
  static std::optional<platform::Error> validateGameJSONForGameObjectAPI(const nlohmann::json& record);
  static std::optional<platform::Error> validateGameJSONArrForGameListAPI(const nlohmann::json& entries);
  static std::optional<platform::Error> validateGameJSONArrForUserGameListAPI(const nlohmann::json& entries);

  // Reply readers (the requests below use them; the fuzz target too).
  static platform::Result<std::vector<KWGameLiteObject>> gameLiteObjectsFromReply(
      const nlohmann::json& reply);
  // Merges into the stored record of the id when there is one.
  static platform::Result<GameRef> gameObjectFromReply(const nlohmann::json& reply, uint32_t gameID,
                                                       const StoredGame& stored);
  static platform::Result<CatalogReply> gameListFromReply(const nlohmann::json& reply,
                                                          const StoredGame& stored);
  static platform::Result<UserGamesReply> userGameListFromReply(const nlohmann::json& reply);
  static platform::Result<std::vector<KWUserGameRankObject>> userGameRanksFromReply(
      const nlohmann::json& reply);

  static rx::Signal<std::vector<KWGameLiteObject>> requestGameLiteObjects(
      const std::shared_ptr<KWWebServiceCore>& service, bool useTest, const std::vector<uint32_t>& gameIDs);
  static rx::Signal<GameRef> requestGameObject(const std::shared_ptr<KWWebServiceCore>& service, bool useTest,
                                               uint32_t gameID, const std::string& locale,
                                               const std::string& country, StoredGame stored);
  // `currentRegion` is read when the reply arrives: a reply for a country
  // that is no longer the region fails with the wrong-region error.
  static rx::Signal<CatalogReply> requestGameList(const std::shared_ptr<KWWebServiceCore>& service,
                                                  bool useTest, const std::string& locale,
                                                  const std::string& country, StoredGame stored,
                                                  std::function<std::string()> currentRegion);
  static rx::Signal<UserGamesReply> requestUserGameList(const std::shared_ptr<KWWebServiceCore>& service,
                                                        rx::Signal<std::string> sessionKey);
  static rx::Signal<std::vector<KWUserGameRankObject>> requestUserGameRankList(
      const std::shared_ptr<KWWebServiceCore>& service, rx::Signal<std::string> sessionKey, uint32_t gameID);
};

}  // namespace tolvan
