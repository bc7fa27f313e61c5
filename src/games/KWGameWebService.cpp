/*
 * Sends the game GETs and turns their replies into records. Each request method builds an address
 * and parameters, passes the GET through the web service core and gives the JSON to readReply,
 * which runs the matching reader. A reader checks the shape first and maps afterwards, and gives
 * either its whole result or an error, not a partial list. Full records are first looked up
 * through the caller's StoredGame function and updated in place, so a result can share objects the
 * caller already holds. User-bound requests wait for one session key before they build anything.
 */
#include "games/KWGameWebService.h"

#include <nlohmann/json.hpp>

#include "games/KWGameWebParams.h"
#include "hub/KWManagerErrors.h"
#include "platform/foundation/Configuration.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Built on first use and shared by the readers below; its lines appear under "KWWebService", not
// under this class's name.
const KWLogSource& gameWebLog() {
  static const KWLogSource source = KWLogSource::ofClass("KWWebService");
  return source;
}

// Takes a braced list written at the call. Only presence counts: a key that holds null passes, and
// its value is left for the mapping to judge.
bool holdsKeys(const json& entry, std::initializer_list<const char*> keys) {
  if (!entry.is_object()) return false;
  for (const char* key : keys)
    if (!entry.contains(key)) return false;
  return true;
}

// The same test for a plain array of keys, whose length is deduced from the argument.
template <size_t N>
bool holdsKeys(const json& entry, const char* const (&keys)[N]) {
  if (!entry.is_object()) return false;
  for (const char* key : keys)
    if (!entry.contains(key)) return false;
  return true;
}

// Stops at the first entry that fails the check. An empty array passes, so a list without games is
// a valid reply.
template <class Check>
std::optional<platform::Error> validateEntries(const json& entries, Check check) {
  if (!entries.is_array()) return KWErrorUtility::serverErrorWithCode(999);
  for (const auto& entry : entries)
    if (!check(entry)) return KWErrorUtility::serverErrorWithCode(999);
  return std::nullopt;
}

// The reply's list under `key`: absent gives an empty list.
const json& listOf(const json& reply, const char* key) {
  // Static because a reference is returned: a local array would be gone by then. The other result
  // points into the reply and lasts only as long as the reply does.
  static const json empty = json::array();
  if (!reply.is_object()) return empty;
  auto it = reply.find(key);
  // Null counts as absent, so {"apps": null} reads as no games. Any other value comes back as it
  // is: {"apps": 5} gives 5, which then fails the array check in validateEntries.
  return it == reply.end() || it->is_null() ? empty : *it;
}

// Appends unless the set holds the same record or one equal in every field.
template <class Ref>
void addOnce(std::vector<Ref>& set, Ref game) {
  // Pointers are compared first, which catches a stored record that two entries resolved to; the
  // field comparison catches equal new ones. Ids alone are not compared, so two new records with
  // one id but different names both stay. The first occurrence keeps its place. References must
  // not be null, as both sides are dereferenced.
  for (const auto& g : set)
    if (g == game || *g == *game) return;
  set.push_back(std::move(game));
}

std::optional<platform::URL> requestURL(const std::string& base, const char* path) {
  // An empty base means no app-info host is configured. Without this test the bare path, such as
  // "app/detail", would be parsed as an address.
  if (base.empty()) return std::nullopt;
  return platform::URL::parse(base + path);
}

// The reply through its reader; a failure passes the service's error handler.
template <class T, class Read>
rx::Signal<T> readReply(const std::shared_ptr<KWWebServiceCore>& service, rx::Signal<json> request,
                        Read read) {
  // Held weakly so that a pending reply does not keep the service alive. If the service has gone,
  // the handler is skipped but the subscriber still gets the error.
  std::weak_ptr<KWWebServiceCore> weak = service;
  // Runs for replies only; an error of the request itself passes by the reader and goes straight
  // to the subscriber.
  return request.flattenMap([weak, read](const json& reply) -> rx::Signal<T> {
    auto value = read(reply);
    if (!value) {
      if (auto s = weak.lock()) s->handleError(value.error());
      return rx::Signal<T>::error(value.error());
    }
    return rx::Signal<T>::just(std::move(*value));
  });
}

// An empty locale or country is left out of the query instead of being sent as an empty value.
void addLocale(KWRequestParams& params, const std::string& locale, const std::string& country) {
  if (!locale.empty()) params.setObject("locale", locale);
  if (!country.empty()) params.setObject("country", country);
}

}  // namespace

std::string KWGameWebService::appInfoServiceURLForCurrentEnv(bool useTest) {
  auto config = platform::Configuration::current();
  auto endpoint =
      config ? config->service(useTest ? platform::Environment::Test : platform::Environment::Live, "appInfo")
             : std::nullopt;
  // No configuration, no "appInfo" entry and an entry without a host all give the empty string,
  // which requestURL turns into no address and the requests into a nil-result error.
  if (!endpoint || endpoint->host.empty()) return {};
  // The closing slash is part of the contract: callers append paths without a leading one, as in
  // "<base>/api/" + "app/detail".
  return endpoint->baseURL() + "/api/";
}

std::optional<platform::Error> KWGameWebService::validateGameJSONArrForGameLiteAPI(const json& entries) {
  return validateEntries(entries,
                         [](const json& e) { return holdsKeys(e, KWGameLiteObject::kRequiredKeys); });
}
std::optional<platform::Error> KWGameWebService::validateGameJSONForGameObjectAPI(const json& record) {
  if (holdsKeys(record, KWGameObject::kRequiredKeys)) return std::nullopt;
  return KWErrorUtility::serverErrorWithCode(999);
}
std::optional<platform::Error> KWGameWebService::validateGameJSONArrForGameListAPI(const json& entries) {
  return validateEntries(entries, [](const json& e) { return holdsKeys(e, KWGameObject::kRequiredKeys); });
}
std::optional<platform::Error> KWGameWebService::validateGameJSONArrForUserGameListAPI(const json& entries) {
  // These are the names the recent-games reply uses; userGameListFromReply adds the names the
  // short record is mapped from.
  return validateEntries(entries, [](const json& e) { return holdsKeys(e, {"game_id", "icon", "name"}); });
}

platform::Result<std::vector<KWGameLiteObject>> KWGameWebService::gameLiteObjectsFromReply(
    const json& reply) {
  const json& apps = listOf(reply, "apps");
  if (auto e = validateGameJSONArrForGameLiteAPI(apps)) {
    KWLog::KWLogInfoSelf(gameWebLog(), "requestGameLiteObjects", KWLogLevelError,
                         "Invalid game lite arr object from app/lite_info_list: %@", apps);
    return *e;
  }
  std::vector<KWGameLiteObject> games;
  // One bad entry fails the whole reply, but the loop still runs to the end, so the error returned
  // is that of the last bad entry: with entries 1 and 3 bad out of three, the caller sees the
  // error of entry 3.
  std::optional<platform::Error> last;
  for (const auto& entry : apps) {
    auto game = KWGameLiteObject::gameObjectWithJSONDictionary(entry);
    if (game) {
      games.push_back(std::move(*game));
    } else {
      last = game.error();
    }
  }
  if (last) return *last;
  return games;
}

platform::Result<KWGameWebService::GameRef> KWGameWebService::gameObjectFromReply(const json& reply,
                                                                                  uint32_t gameID,
                                                                                  const StoredGame& stored) {
  // Checked before the lookup, so a reply without the required keys leaves a stored record
  // untouched.
  if (auto e = validateGameJSONForGameObjectAPI(reply)) {
    KWLog::KWLogInfoSelf(gameWebLog(), "requestGameObject", KWLogLevelError,
                         "Invalid game detail object from app/detail: %@", reply);
    return *e;
  }
  // The lookup function may be empty and may find nothing; either way a new record is made. A
  // stored record is updated and returned as the same object, so its other holders see the new
  // fields too.
  if (GameRef existing = stored ? stored(gameID) : nullptr) {
    if (auto e = existing->updatedGameObjectWithJSONDictionary(reply)) return *e;
    return existing;
  }
  auto game = KWGameObject::gameObjectWithJSONDictionary(reply);
  if (!game) return game.error();
  return std::make_shared<KWGameObject>(std::move(*game));
}

platform::Result<KWGameWebService::CatalogReply> KWGameWebService::gameListFromReply(
    const json& reply, const StoredGame& stored) {
  const json& apps = listOf(reply, "apps");
  if (auto e = validateGameJSONArrForGameListAPI(apps)) {
    KWLog::KWLogInfoSelf(gameWebLog(), "requestGameListLocale", KWLogLevelError,
                         "Invalid game detail object from app/all: %@", apps);
    return *e;
  }
  std::vector<GameRef> set;
  for (const auto& entry : apps) {
    // An id that is no whole number of the id range fails in the mapping below.
    const auto id = jsonIntegerOrText<uint32_t>(entry["app_id"]);
    // Id 0 stands for no game here, as in requestGameObject, so the entry is dropped without
    // failing the catalogue.
    if (id && *id == 0) continue;
    GameRef game = id && stored ? stored(*id) : nullptr;
    if (game) {
      // The first failing entry ends the reading, unlike in gameLiteObjectsFromReply. Stored
      // records of earlier entries have been updated by then.
      if (auto e = game->updatedGameObjectWithJSONDictionary(entry)) return *e;
    } else {
      auto mapped = KWGameObject::gameObjectWithJSONDictionary(entry);
      if (!mapped) return mapped.error();
      game = std::make_shared<KWGameObject>(std::move(*mapped));
    }
    addOnce(set, std::move(game));
  }
  KWGameListObject list;
  // Ids are taken from the set after duplicates are dropped, so gameIDs[i] belongs to the record
  // at index i. This has to come before the set is moved into the result.
  for (const auto& g : set) list.gameIDs.push_back(g->gameID);
  return CatalogReply{std::move(list), std::move(set)};
}

platform::Result<KWGameWebService::UserGamesReply> KWGameWebService::userGameListFromReply(
    const json& reply) {
  const json& games = listOf(reply, "games");
  if (auto e = validateGameJSONArrForUserGameListAPI(games)) {
    KWLog::KWLogInfoSelf(gameWebLog(), "requestUserGameList", KWLogLevelError,
                         "Invalid game lite object from user/get_recent_games: %@", games);
    return *e;
  }
  std::vector<std::shared_ptr<KWGameLiteObject>> set;
  for (const auto& entry : games) {
    // The entry is const, so a copy gets the names the short record's mapping is given:
    // {"game_id": 7, "icon": "a.png"} gains "app_id": 7 and "icon_url": "a.png" and keeps its own
    // keys.
    json copy = entry;
    // Indexing a const JSON object requires the key to exist; the validation above guarantees it
    // for "game_id" and "icon".
    copy["app_id"] = entry["game_id"];
    copy["icon_url"] = entry["icon"];
    auto game = KWGameLiteObject::gameObjectWithJSONDictionary(copy);
    if (!game) return game.error();
    addOnce(set, std::make_shared<KWGameLiteObject>(std::move(*game)));
  }
  UserGamesReply out;
  // Ids and records are filled in one pass and stay parallel. The records are copied out of their
  // shared pointers because the reply type holds them by value.
  for (const auto& g : set) {
    out.first.gameIDs.push_back(g->gameID);
    out.second.push_back(*g);
  }
  return out;
}

platform::Result<std::vector<KWUserGameRankObject>> KWGameWebService::userGameRanksFromReply(
    const json& reply) {
  // Stricter than listOf: a missing or null "scores" is an error, while an empty array is a valid
  // answer without ranks.
  if (!reply.is_object() || !reply.contains("scores") || !reply["scores"].is_array())
    return KWErrorUtility::serverErrorWithCode(999);
  std::vector<KWUserGameRankObject> ranks;
  std::optional<platform::Error> last;
  for (const auto& entry : reply["scores"]) {
    auto rank = KWJSONAdaptor::modelOfClass<KWUserGameRankObject>(entry);
    if (rank) {
      ranks.push_back(std::move(*rank));
    } else {
      last = rank.error();
    }
  }
  // As with the short records, a single entry that does not map discards the ranks already read.
  if (last) return *last;
  return ranks;
}

rx::Signal<std::vector<KWGameLiteObject>> KWGameWebService::requestGameLiteObjects(
    const std::shared_ptr<KWWebServiceCore>& service, bool useTest, const std::vector<uint32_t>& gameIDs) {
  using Value = std::vector<KWGameLiteObject>;
  auto url = requestURL(appInfoServiceURLForCurrentEnv(useTest), "app/lite_info_list");
  if (!service || !url) return rx::Signal<Value>::error(KWErrorUtility::nilResultError());
  KWWebRequestParams params = service->webAppRequestParams();
  std::string ids;
  // The comma goes before each id but the first: 3 and 5 give "3,5". No ids give an empty
  // "app_ids", and the request is still sent.
  for (uint32_t id : gameIDs) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  params.setObject("app_ids", ids);
  return readReply<Value>(service, service->requestKRPGETWithURL(*url, params),
                          [](const json& reply) { return gameLiteObjectsFromReply(reply); });
}

rx::Signal<KWGameWebService::GameRef> KWGameWebService::requestGameObject(
    const std::shared_ptr<KWWebServiceCore>& service, bool useTest, uint32_t gameID,
    const std::string& locale, const std::string& country, StoredGame stored) {
  // Refused before any address is built, with an error of its own that differs from the one for a
  // missing service or address.
  if (gameID == 0) return rx::Signal<GameRef>::error(manager_nilResult());
  auto url = requestURL(appInfoServiceURLForCurrentEnv(useTest), "app/detail");
  if (!service || !url) return rx::Signal<GameRef>::error(KWErrorUtility::nilResultError());
  KWWebRequestParams params = service->webAppRequestParams();
  params.setObject("app_id", gameID);
  params.setObject("version", 0);
  addLocale(params, locale, country);
  // The id and the lookup are captured by value, since the reply arrives after this call has
  // returned.
  return readReply<GameRef>(
      service, service->requestKRPGETWithURL(*url, params),
      [gameID, stored](const json& reply) { return gameObjectFromReply(reply, gameID, stored); });
}

rx::Signal<KWGameWebService::CatalogReply> KWGameWebService::requestGameList(
    const std::shared_ptr<KWWebServiceCore>& service, bool useTest, const std::string& locale,
    const std::string& country, StoredGame stored, std::function<std::string()> currentRegion) {
  auto url = requestURL(appInfoServiceURLForCurrentEnv(useTest), "app/all");
  if (!service || !url) return rx::Signal<CatalogReply>::error(KWErrorUtility::nilResultError());
  KWWebRequestParams params = service->webAppRequestParams();
  params.setObject("version", 0);
  addLocale(params, locale, country);
  return readReply<CatalogReply>(
      service, service->requestKRPGETWithURL(*url, params),
      [country, stored, currentRegion](const json& reply) -> platform::Result<CatalogReply> {
        // Without a region function the country is compared with itself, so the check passes.
        const std::string region = currentRegion ? currentRegion() : country;
        // Comes before the reader because reading updates stored records: a catalogue asked for in
        // "SG" that arrives when the region is "TH" must not write into them.
        if (region != country) {
          KWLog::KWLogInfoSelf(gameWebLog(), "requestGameListLocale", KWLogLevelError,
                               "country %@ is not current country %@", country, region);
          return manager_wrongRegion();
        }
        return gameListFromReply(reply, stored);
      });
}

rx::Signal<KWGameWebService::UserGamesReply> KWGameWebService::requestUserGameList(
    const std::shared_ptr<KWWebServiceCore>& service, rx::Signal<std::string> sessionKey) {
  std::weak_ptr<KWWebServiceCore> weak = service;
  // Only the first key starts a request; later values of the key signal do not repeat it. The
  // service is held weakly meanwhile, and if it is gone when the key arrives the result is the
  // nil-result error.
  return sessionKey.take(1).flattenMap([weak](const std::string& key) -> rx::Signal<UserGamesReply> {
    auto service = weak.lock();
    auto url = service ? kwSecureURL(service->tolvanAppServiceURLForCurrentEnv(), "user/get_recent_games")
                       : std::nullopt;
    if (!url) return rx::Signal<UserGamesReply>::error(KWErrorUtility::nilResultError());
    return readReply<UserGamesReply>(service,
                                     service->requestKRPGETWithURL(*url, KWWebGameRequestParams(key)),
                                     [](const json& reply) { return userGameListFromReply(reply); });
  });
}

rx::Signal<std::vector<KWUserGameRankObject>> KWGameWebService::requestUserGameRankList(
    const std::shared_ptr<KWWebServiceCore>& service, rx::Signal<std::string> sessionKey, uint32_t gameID) {
  using Value = std::vector<KWUserGameRankObject>;
  std::weak_ptr<KWWebServiceCore> weak = service;
  return sessionKey.take(1).flattenMap([weak, gameID](const std::string& key) -> rx::Signal<Value> {
    auto service = weak.lock();
    auto url = service
                   ? kwSecureURL(service->tolvanAppServiceURLForCurrentEnv(), "user/get_friends_app_score")
                   : std::nullopt;
    if (!url) return rx::Signal<Value>::error(KWErrorUtility::nilResultError());
    KWWebGameRequestParams params(key);
    // Here "app_id" names the game whose scores are wanted, not the calling app.
    params.setObject("app_id", gameID);
    return readReply<Value>(service, service->requestKRPGETWithURL(*url, params),
                            [](const json& reply) { return userGameRanksFromReply(reply); });
  });
}

}  // namespace tolvan
