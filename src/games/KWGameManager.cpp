#include "games/KWGameManager.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "games/KWGameCCMSManager.h"
#include "games/KWGameStoreArchive.h"
#include "games/KWGameWebService.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWNotify.h"
#include "hub/KWRegionCodes.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "ports/KWLiveApp.h"
#include "rx/SignalCombine.h"
#include "ui/language/KWLanguage.h"
#include "util/DateFormatting.h"
#include "util/JSONNumbers.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using nlohmann::json;

constexpr const char* kLiteStoreClass = "KWGameLiteObjectStore";
constexpr const char* kFullStoreClass = "KWGameObjectStore";
constexpr const char* kGameManagerListClass = "KWGameListObject";
constexpr const char* kUserListClass = "KWUserGameListObject";
constexpr const char* kRankStoreClass = "KWUserGameRankStore";
constexpr const char* kOpenIDStoreClass = "KWUserGameOpenIDStore";

platform::Duration secondsOf(double seconds) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds));
}

// Fresh: stamped, not in the future, and at most `maxAge` old.
bool isFresh(const std::optional<platform::WallTime>& stamp, double maxAge) {
  if (!stamp) return false;
  const auto now = platform::clock().now();
  return *stamp <= now && now - *stamp <= secondsOf(maxAge);
}

double secondsSince1970(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
std::optional<platform::WallTime> stampOf(const json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  const double s = it->get<double>();
  if (!std::isfinite(s) || std::fabs(s) > 1e12) return std::nullopt;
  return platform::WallTime(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s)));
}
void putStamp(json& doc, const char* key, const std::optional<platform::WallTime>& t) {
  if (t) doc[key] = secondsSince1970(*t);
}

template <class Model>
json recordJSON(const Model& model) {
  json out;
  KWJSONAdaptor::JSONDictionaryFromModel(model, out);
  putStamp(out, "lastLiteUpdate", model.lastLiteUpdate);
  return out;
}

json listJSON(const KWGameListObject& list) {
  json out = {{"gameIDs", list.gameIDs}};
  putStamp(out, "updateTime", list.updateTime);
  return out;
}
KWGameListObject listFromJSON(const json& doc) {
  KWGameListObject list;
  list.updateTime = stampOf(doc, "updateTime");
  if (auto it = doc.find("gameIDs"); it != doc.end() && it->is_array())
    for (const auto& id : *it)
      if (id.is_number_unsigned() && id.get<uint64_t>() <= UINT32_MAX)
        list.gameIDs.push_back(id.get<uint32_t>());
  return list;
}

const KWLogSource& gameLog() {
  static const KWLogSource source = KWLogSource::ofClass("KWGameManager");
  return source;
}

// A URL scheme as RFC 3986 writes it, and not one that loads a page or
// reaches into this app.
bool isOpenableGameScheme(const std::string& scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  for (char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  std::string lower;
  for (char c : scheme) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  static const char* const kRefused[] = {"http",       "https", "file", "data",
                                         "javascript", "about", "blob", "ftp"};
  for (const char* refused : kRefused)
    if (lower == refused) return false;
  return !kwIsAppOwnScheme(lower);
}

}  // namespace

// --- Locale, country, environment ---------------------------------------

std::string KWGameManager::gameLocaleForLanguage(const std::optional<std::string>& language) {
  static const std::map<std::string, std::string> kLocales = {
      {"en", "en_SG"}, {"zh-Hant", "zh_TW"}, {"zh-Hans", "zh_CN"}, {"th", "th_TH"},
      {"vi", "vi_VN"}, {"id", "in_ID"},      {"ru", "ru_RU"}};
  if (!language) return "en";
  auto it = kLocales.find(*language);
  return it == kLocales.end() ? "en" : it->second;
}

std::string KWGameManager::currentGameLocale() const {
  return gameLocaleForLanguage(stream().locale());
}

std::string KWGameManager::currentGameCountry() const {
  return stream().region();
}

bool KWGameManager::isGameListTest() {
  return KWInternalSettings::sharedInstance().isGameListTest();
}

std::string KWGameManager::appInfoServiceURLForCurrentEnv() {
  return KWGameWebService::appInfoServiceURLForCurrentEnv(isGameListTest());
}

bool KWGameManager::isMobileGameCacheEnabled() const {
  return !KWInternalSettings::sharedInstance().gamesCacheDisabled();
}

// --- Stores ---------------------------------------------------------------

std::string KWGameManager::storeName(const char* live, const char* test) {
  return isGameListTest() ? test : live;
}

std::string KWGameManager::gameObjectStoreName() const {
  return (isGameListTest() ? std::string("com.tolvan.quorvalen.gameobject.dev.")
                           : std::string("com.tolvan.quorvalen.gameobject.")) +
         currentGameLocale() + "." + currentGameCountry();
}

std::string KWGameManager::gameListStoreName() const {
  return (isGameListTest() ? std::string("com.tolvan.quorvalen.gamelist.dev.")
                           : std::string("com.tolvan.quorvalen.gamelist.")) +
         currentGameLocale() + "." + currentGameCountry();
}

namespace {

std::optional<json> loadDocument(KWFileManager* files, const std::string& name, const char* className,
                                 bool userCache) {
  if (!files) return std::nullopt;
  auto data = userCache ? files->loadFromUserCache(name) : files->loadFromCache(name);
  if (!data) return std::nullopt;
  return KWGameStoreArchive::unarchive(className, *data);
}

void saveDocument(KWFileManager* files, const std::string& name, const char* className, const json& doc,
                  bool userCache) {
  if (!files) return;
  auto data = KWGameStoreArchive::archive(className, doc);
  if (!data) return;
  if (userCache) {
    files->writeToUserCache(name, std::move(*data));
  } else {
    files->writeToCache(name, std::move(*data));
  }
}

const json& entriesOf(const std::optional<json>& doc) {
  static const json empty = json::array();
  if (!doc || !doc->is_object()) return empty;
  auto it = doc->find("entries");
  return it != doc->end() && it->is_array() ? *it : empty;
}

}  // namespace

KWGameManager::FullStore& KWGameManager::gameObjectStore() {
  const std::string name = gameObjectStoreName();
  auto& slot = fullStores_[name];
  if (!slot) {
    slot = std::make_shared<FullStore>();
    const auto doc = loadDocument(stream().managerFile().get(), name, kFullStoreClass, false);
    for (const auto& entry : entriesOf(doc)) {
      auto game = KWGameObject::gameObjectWithJSONDictionary(entry);
      if (!game) continue;
      game->lastLiteUpdate = stampOf(entry, "lastLiteUpdate");
      game->lastDetailUpdate = stampOf(entry, "lastDetailUpdate");
      (*slot)[game->gameID] = std::make_shared<KWGameObject>(std::move(*game));
    }
  }
  return *slot;
}

void KWGameManager::saveGameObjectStore() {
  json entries = json::array();
  for (const auto& [id, game] : gameObjectStore()) {
    json record = recordJSON(*game);
    putStamp(record, "lastDetailUpdate", game->lastDetailUpdate);
    entries.push_back(std::move(record));
  }
  saveDocument(stream().managerFile().get(), gameObjectStoreName(), kFullStoreClass, {{"entries", entries}},
               false);
}

KWGameManager::LiteStore& KWGameManager::gameLiteObjectStore() {
  const std::string name =
      storeName("com.tolvan.quorvalen.gameobjectlite", "com.tolvan.quorvalen.gameobjectlite.dev");
  auto& slot = liteStores_[name];
  if (!slot) {
    slot = std::make_shared<LiteStore>();
    const auto doc = loadDocument(stream().managerFile().get(), name, kLiteStoreClass, false);
    for (const auto& entry : entriesOf(doc)) {
      auto game = KWGameLiteObject::gameObjectWithJSONDictionary(entry);
      if (!game) continue;
      game->lastLiteUpdate = stampOf(entry, "lastLiteUpdate");
      (*slot)[game->gameID] = std::make_shared<KWGameLiteObject>(std::move(*game));
    }
  }
  return *slot;
}

void KWGameManager::saveGameLiteObjectStore() {
  json entries = json::array();
  for (const auto& [id, game] : gameLiteObjectStore()) entries.push_back(recordJSON(*game));
  saveDocument(stream().managerFile().get(),
               storeName("com.tolvan.quorvalen.gameobjectlite", "com.tolvan.quorvalen.gameobjectlite.dev"),
               kLiteStoreClass, {{"entries", entries}}, false);
}

KWGameListObject& KWGameManager::gameListObject() {
  const std::string name = gameListStoreName();
  auto& slot = listStores_[name];
  if (!slot) {
    auto doc = loadDocument(stream().managerFile().get(), name, kGameManagerListClass, false);
    slot = std::make_shared<KWGameListObject>(doc ? listFromJSON(*doc) : KWGameListObject{});
  }
  return *slot;
}

void KWGameManager::saveGameListObject() {
  saveDocument(stream().managerFile().get(), gameListStoreName(), kGameManagerListClass,
               listJSON(gameListObject()), false);
}

KWUserGameListObject& KWGameManager::userGameListObject() {
  const std::string name =
      storeName("com.tolvan.quorvalen.usergame.list", "com.tolvan.quorvalen.usergame.list.dev");
  // The user's stores are told apart from the shared ones by a prefix of the
  // memory key only: their files live in the user's own folder.
  auto& slot = listStores_["user:" + name];
  if (!slot) {
    auto doc = loadDocument(stream().managerFile().get(), name, kUserListClass, true);
    slot = std::make_shared<KWGameListObject>(doc ? listFromJSON(*doc) : KWGameListObject{});
  }
  return *slot;
}

void KWGameManager::saveUserGameListObject() {
  saveDocument(stream().managerFile().get(),
               storeName("com.tolvan.quorvalen.usergame.list", "com.tolvan.quorvalen.usergame.list.dev"),
               kUserListClass, listJSON(userGameListObject()), true);
}

KWGameManager::RankStore& KWGameManager::userGameRankStore() {
  const std::string name =
      storeName("com.tolvan.quorvalen.usergame.rank", "com.tolvan.quorvalen.usergame.rank.dev");
  auto& slot = rankStores_[name];
  if (!slot) {
    slot = std::make_shared<RankStore>();
    const auto doc = loadDocument(stream().managerFile().get(), name, kRankStoreClass, true);
    for (const auto& entry : entriesOf(doc)) {
      const auto id = entry.is_object() ? entry.value("gameID", json()) : json();
      if (!id.is_number_unsigned() || id.get<uint64_t>() > UINT32_MAX) continue;
      auto ranks = KWJSONAdaptor::modelsOfClass<KWUserGameRankObject>(entry.value("ranks", json::array()));
      if (ranks) (*slot)[id.get<uint32_t>()] = std::move(*ranks);
    }
  }
  return *slot;
}

void KWGameManager::saveUserGameRankStore() {
  json entries = json::array();
  for (const auto& [id, ranks] : userGameRankStore()) {
    json list = json::array();
    for (const auto& rank : ranks) {
      json r;
      KWJSONAdaptor::JSONDictionaryFromModel(rank, r);
      list.push_back(std::move(r));
    }
    entries.push_back({{"gameID", id}, {"ranks", std::move(list)}});
  }
  saveDocument(stream().managerFile().get(),
               storeName("com.tolvan.quorvalen.usergame.rank", "com.tolvan.quorvalen.usergame.rank.dev"),
               kRankStoreClass, {{"entries", entries}}, true);
}

KWGameManager::OpenIDStore& KWGameManager::userGameOpenIDStore() {
  const std::string name =
      storeName("com.tolvan.quorvalen.usergame.openid", "com.tolvan.quorvalen.usergame.openid.dev");
  auto& slot = openIDStores_[name];
  if (!slot) {
    slot = std::make_shared<OpenIDStore>();
    const auto doc = loadDocument(stream().managerFile().get(), name, kOpenIDStoreClass, true);
    for (const auto& entry : entriesOf(doc)) {
      const auto id = entry.is_object() ? entry.value("gameID", json()) : json();
      const auto openID = entry.is_object() ? entry.value("openID", json()) : json();
      if (id.is_number_unsigned() && id.get<uint64_t>() <= UINT32_MAX && openID.is_string())
        (*slot)[id.get<uint32_t>()] = openID.get<std::string>();
    }
  }
  return *slot;
}

void KWGameManager::saveUserGameOpenIDStore() {
  json entries = json::array();
  for (const auto& [id, openID] : userGameOpenIDStore())
    entries.push_back({{"gameID", id}, {"openID", openID}});
  saveDocument(stream().managerFile().get(),
               storeName("com.tolvan.quorvalen.usergame.openid", "com.tolvan.quorvalen.usergame.openid.dev"),
               kOpenIDStoreClass, {{"entries", entries}}, true);
}

// --- Reading --------------------------------------------------------------

KWGameManager::GameRef KWGameManager::storedGame(uint32_t gameID) {
  auto& store = gameObjectStore();
  auto it = store.find(gameID);
  return it == store.end() ? nullptr : it->second;
}

KWGameManager::GamePtr KWGameManager::gameObjectForGameID(uint32_t gameID) {
  return storedGame(gameID);
}

std::shared_ptr<const KWGameLiteObject> KWGameManager::gameLiteObjectForGameID(uint32_t gameID) {
  auto& store = gameLiteObjectStore();
  auto it = store.find(gameID);
  return it == store.end() ? nullptr : it->second;
}

std::vector<KWGameManager::GamePtr> KWGameManager::gameObjectArrForGameIDs(
    const std::vector<uint32_t>& gameIDs) {
  std::vector<GamePtr> out;
  for (uint32_t id : gameIDs)
    if (auto game = gameObjectForGameID(id)) out.push_back(std::move(game));
  return out;
}

std::vector<std::shared_ptr<const KWGameLiteObject>> KWGameManager::gameLiteObjectArrForGameIDs(
    const std::vector<uint32_t>& gameIDs) {
  std::vector<std::shared_ptr<const KWGameLiteObject>> out;
  for (uint32_t id : gameIDs)
    if (auto game = gameLiteObjectForGameID(id)) out.push_back(std::move(game));
  return out;
}

std::vector<uint32_t> KWGameManager::gameIDArr() {
  const auto& list = gameListObject();
  if (!list.gameIDs.empty() || list.updateTime) return list.gameIDs;
  return fallbackGameIDArr();
}

std::vector<uint32_t> KWGameManager::fallbackGameIDArr() {
  // The region code names the file only when it is one of the known codes.
  const std::string country = currentGameCountry();
  if (!isRegionCode(country)) return {};
  auto doc = KWGameStoreArchive::readResourceJSON("games/gamelist." + country + ".json");
  if (!doc || !doc->is_object() || !(*doc)["apps"].is_array()) return {};
  std::vector<GameRef> games;
  std::vector<uint32_t> ids;
  for (const auto& entry : (*doc)["apps"]) {
    if (!entry.is_object()) continue;
    const auto id = jsonIntegerOrText<uint32_t>(entry.value("app_id", json()));
    GameRef game = id ? storedGame(*id) : nullptr;
    if (game) {
      (void)game->updatedGameObjectWithJSONDictionary(entry);
    } else {
      auto mapped = KWGameObject::gameObjectWithJSONDictionary(entry);
      if (!mapped) continue;
      game = std::make_shared<KWGameObject>(std::move(*mapped));
    }
    if (std::find(ids.begin(), ids.end(), game->gameID) == ids.end()) ids.push_back(game->gameID);
    games.push_back(std::move(game));
  }
  const auto built = compileDate().value_or(platform::WallTime{});
  updatedGameObjectArr(games, built);
  KWGameListObject list;
  list.gameIDs = ids;
  updatedGameListObject(std::move(list), built);
  return ids;
}

std::optional<std::vector<uint32_t>> KWGameManager::userGameIDArr() {
  const auto& list = userGameListObject();
  if (!list.updateTime && list.gameIDs.empty()) return std::nullopt;
  return list.gameIDs;
}

std::optional<std::vector<KWUserGameRankObject>> KWGameManager::userGameRankArrForGameID(uint32_t gameID) {
  auto& store = userGameRankStore();
  auto it = store.find(gameID);
  if (it == store.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> KWGameManager::userGameOpenIDForGameID(uint32_t gameID) {
  auto& store = userGameOpenIDStore();
  auto it = store.find(gameID);
  if (it == store.end()) return std::nullopt;
  return it->second;
}

bool KWGameManager::isGameInList(uint32_t gameID) {
  const auto& ids = gameListObject().gameIDs;
  return std::find(ids.begin(), ids.end(), gameID) != ids.end();
}

int KWGameManager::portalTypeForGame(const KWGameObject& game) const {
  auto ccms = stream().manager<KWGameCCMSManager>();
  return game.portalType(ccms && ccms->detailConfigURLForGameID(game.gameID).has_value());
}

std::vector<KWGameManager::GamePtr> KWGameManager::gamesWithPortal() {
  std::vector<GamePtr> out;
  for (auto& game : gameObjectArrForGameIDs(gameIDArr()))
    if (portalTypeForGame(*game) == 0) out.push_back(std::move(game));
  return out;
}

std::vector<KWGameManager::GamePtr> KWGameManager::gamesWithPortalForNewUser() {
  auto games = gamesWithPortal();
  std::erase_if(games, [](const GamePtr& g) { return g->gameID == kKWLiveAppID; });
  return games;
}

// --- Storing --------------------------------------------------------------

void KWGameManager::updatedGameLiteObjectArr(const std::vector<KWGameLiteObject>& games) {
  if (games.empty()) return;
  const auto now = platform::clock().now();
  auto& lites = gameLiteObjectStore();
  auto& fulls = gameObjectStore();
  std::vector<uint32_t> ids;
  for (const auto& game : games) {
    auto lite = std::make_shared<KWGameLiteObject>(game);
    lite->lastLiteUpdate = now;
    lites[lite->gameID] = lite;
    if (auto it = fulls.find(lite->gameID); it != fulls.end()) it->second->updateLiteGameObjectInfo(*lite);
    ids.push_back(lite->gameID);
  }
  saveGameLiteObjectStore();
  saveGameObjectStore();
  stream().notify()->notifyDidUpdateGameObjectWithGameIDArr(ids);
}

void KWGameManager::storeGameObject(GameRef game, platform::WallTime at) {
  game->lastDetailUpdate = at;
  auto& lites = gameLiteObjectStore();
  auto& lite = lites[game->gameID];
  if (!lite) lite = std::make_shared<KWGameLiteObject>();
  lite->updateLiteGameObjectInfo(*game);
  lite->lastLiteUpdate = game->lastDetailUpdate;
  gameObjectStore()[game->gameID] = std::move(game);
}

void KWGameManager::updatedGameObjectArr(const std::vector<GameRef>& games,
                                         std::optional<platform::WallTime> at) {
  if (games.empty()) return;
  const auto stamp = at.value_or(platform::clock().now());
  std::vector<uint32_t> ids;
  for (const auto& game : games) {
    ids.push_back(game->gameID);
    storeGameObject(game, stamp);
  }
  saveGameObjectStore();
  saveGameLiteObjectStore();
  stream().notify()->notifyDidUpdateGameObjectWithGameIDArr(ids);
}

void KWGameManager::updatedGameObject(KWGameObject game) {
  GameRef stored = storedGame(game.gameID);
  if (stored) {
    *stored = std::move(game);
  } else {
    stored = std::make_shared<KWGameObject>(std::move(game));
  }
  updatedGameObjectArr({stored});
}

void KWGameManager::updatedGameListObject(KWGameListObject list, std::optional<platform::WallTime> at) {
  auto& stored = gameListObject();
  const bool changed = stored.gameIDs != list.gameIDs;
  list.updateTime = at.value_or(platform::clock().now());
  stored = std::move(list);
  saveGameListObject();
  if (changed) stream().notify()->notifyDidUpdateGameIDArr();
}

void KWGameManager::updatedUserListObject(KWUserGameListObject list) {
  list.updateTime = platform::clock().now();
  userGameListObject() = std::move(list);
  saveUserGameListObject();
}

void KWGameManager::updatedUserRankArr(std::vector<KWUserGameRankObject> ranks, uint32_t gameID) {
  userGameRankStore()[gameID] = std::move(ranks);
  saveUserGameRankStore();
  stream().notify()->notifyDidUpdateUserRankForGameID(gameID);
}

void KWGameManager::saveUserGameOpenID(const std::string& openID, uint32_t gameID) {
  userGameOpenIDStore()[gameID] = openID;
  saveUserGameOpenIDStore();
}

// --- Refreshing -----------------------------------------------------------

rx::Signal<std::string> KWGameManager::sessionKey() {
  if (hooks_.requestSessionKey) return hooks_.requestSessionKey();
  auto login = stream().manager<KWLoginManager>();
  return login ? login->requestSessionKeyIfNeeded()
               : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
}

rx::Signal<KWGameManager::GamePtr> KWGameManager::updatedGameObjectForGameID(uint32_t gameID,
                                                                             bool forceUpdate) {
  GamePtr stored = gameObjectForGameID(gameID);
  if (!forceUpdate && stored && isFresh(stored->lastDetailUpdate, kDetailFreshSeconds))
    return rx::Signal<GamePtr>::just(stored);
  const std::string locale = currentGameLocale();
  const std::string country = currentGameCountry();
  auto weak = platform::weakSelf(this);
  auto lookup = [weak](uint32_t id) -> GameRef {
    auto self = weak.lock();
    return self ? self->storedGame(id) : nullptr;
  };
  auto refresh =
      KWGameWebService::requestGameObject(stream().webService(), isGameListTest(), gameID, locale, country,
                                          lookup)
          .flattenMap([weak, stored, locale, country](const GameRef& game) -> rx::Signal<GamePtr> {
            auto self = weak.lock();
            if (!self || self->currentGameLocale() != locale || self->currentGameCountry() != country)
              return rx::Signal<GamePtr>::error(manager_wrongRegion());
            if (!game) {
              if (stored) return rx::Signal<GamePtr>::just(stored);
              return rx::Signal<GamePtr>::error(manager_nilResult());
            }
            self->updatedGameObjectArr({game});
            return rx::Signal<GamePtr>::just(game);
          })
          .catchError([stored](const rx::Error& error) -> rx::Signal<GamePtr> {
            if (stored && !error.is(manager_wrongRegion().domain(), manager_wrongRegion().code()))
              return rx::Signal<GamePtr>::just(stored);
            return rx::Signal<GamePtr>::error(error);
          });
  return kw_performSideEffect(refresh, "updatedGameObjectForGameID_" + std::to_string(gameID));
}

rx::Signal<std::vector<KWGameManager::GamePtr>> KWGameManager::updatedGameObjectArrForGameIDs(
    const std::vector<uint32_t>& gameIDs, bool forceUpdate) {
  using Value = std::vector<GamePtr>;
  if (gameIDs.empty()) return rx::Signal<Value>::just({});
  std::vector<rx::Signal<GamePtr>> each;
  for (uint32_t id : gameIDs) each.push_back(updatedGameObjectForGameID(id, forceUpdate).take(1));
  return rx::combineLatest(each).take(1);
}

rx::Signal<std::vector<KWGameLiteObject>> KWGameManager::updatedGameLiteObjectArrForGameIDs(
    const std::vector<uint32_t>& gameIDs, bool forceUpdate) {
  using Value = std::vector<KWGameLiteObject>;
  Value result;
  std::vector<uint32_t> fetch;
  std::map<uint32_t, KWGameLiteObject> standBy;
  for (uint32_t id : gameIDs) {
    auto stored = gameLiteObjectForGameID(id);
    if (!forceUpdate && stored && isFresh(stored->lastLiteUpdate, kLiteFreshSeconds)) {
      result.push_back(*stored);
      continue;
    }
    fetch.push_back(id);
    if (stored) standBy[id] = *stored;
  }
  if (fetch.empty()) return rx::Signal<Value>::just(result);
  auto finish = [](Value out, const std::vector<uint32_t>& missing,
                   const std::map<uint32_t, KWGameLiteObject>& standBys) -> std::optional<Value> {
    for (uint32_t id : missing) {
      auto it = standBys.find(id);
      if (it == standBys.end()) return std::nullopt;
      out.push_back(it->second);
    }
    return out;
  };
  auto weak = platform::weakSelf(this);
  std::string key = "updatedGameLiteObjectArrForGameIDs_";
  for (uint32_t id : gameIDs) key += std::to_string(id) + ",";
  auto run = KWGameWebService::requestGameLiteObjects(stream().webService(), isGameListTest(), fetch)
                 .flattenMap([weak, result, fetch, standBy, finish](const Value& games) -> rx::Signal<Value> {
                   Value out = result;
                   std::vector<uint32_t> missing = fetch;
                   for (const auto& game : games) {
                     out.push_back(game);
                     std::erase(missing, game.gameID);
                   }
                   if (auto self = weak.lock()) self->updatedGameLiteObjectArr(games);
                   if (auto done = finish(std::move(out), missing, standBy))
                     return rx::Signal<Value>::just(*done);
                   return rx::Signal<Value>::error(manager_nilResult());
                 })
                 .catchError([result, fetch, standBy, finish](const rx::Error& error) -> rx::Signal<Value> {
                   // Only the reply's failures, not the nil result above.
                   if (auto done = finish(result, fetch, standBy)) return rx::Signal<Value>::just(*done);
                   return rx::Signal<Value>::error(error);
                 });
  return kw_performSideEffect(run, key);
}

rx::Signal<KWGameLiteObject> KWGameManager::updatedGameLiteObjectForGameID(uint32_t gameID,
                                                                           bool forceUpdate) {
  if (gameID == 0) return rx::Signal<KWGameLiteObject>::error(manager_nilResult());
  return updatedGameLiteObjectArrForGameIDs({gameID}, forceUpdate)
      .flattenMap([](const std::vector<KWGameLiteObject>& games) {
        return games.empty() ? rx::Signal<KWGameLiteObject>::error(manager_nilResult())
                             : rx::Signal<KWGameLiteObject>::just(games.front());
      });
}

rx::Signal<std::vector<uint32_t>> KWGameManager::updatedGameIDArrForceUpdate(bool forceUpdate) {
  using IDs = std::vector<uint32_t>;
  const auto& stored = gameListObject();
  if (!forceUpdate && isMobileGameCacheEnabled() && isFresh(stored.updateTime, kListFreshSeconds)) {
    KWLog::KWLogInfoSelf(gameLog(), "updatedGameIDArrForceUpdate", KWLogLevelInfo,
                         "Game list for locale %@ is up to date: %@", currentGameLocale(), stored.gameIDs);
    return rx::Signal<IDs>::just(stored.gameIDs);
  }
  const KWGameListObject remembered = stored;
  const std::string locale = currentGameLocale();
  const std::string country = currentGameCountry();
  auto weak = platform::weakSelf(this);
  auto run = rx::Signal<IDs>::defer([weak, remembered, locale, country]() -> rx::Signal<IDs> {
    auto self = weak.lock();
    if (!self) return rx::Signal<IDs>::error(manager_wrongRegion());
    std::vector<rx::Signal<IDs>> steps;
    if (remembered.gameIDs.empty() && !remembered.updateTime)
      steps.push_back(rx::Signal<IDs>::just(self->fallbackGameIDArr()));
    auto lookup = [weak](uint32_t id) -> GameRef {
      auto me = weak.lock();
      return me ? me->storedGame(id) : nullptr;
    };
    auto region = [weak]() -> std::string {
      auto me = weak.lock();
      return me ? me->currentGameCountry() : std::string();
    };
    steps.push_back(KWGameWebService::requestGameList(self->stream().webService(), isGameListTest(), locale,
                                                      country, lookup, region)
                        .flattenMap([weak, locale, country](
                                        const KWGameWebService::CatalogReply& reply) -> rx::Signal<IDs> {
                          auto me = weak.lock();
                          if (!me || me->currentGameLocale() != locale || me->currentGameCountry() != country)
                            return rx::Signal<IDs>::error(manager_wrongRegion());
                          me->updatedGameObjectArr(reply.second);
                          me->updatedGameListObject(reply.first);
                          return rx::Signal<IDs>::just(me->gameListObject().gameIDs);
                        })
                        .catchError([remembered](const rx::Error& error) -> rx::Signal<IDs> {
                          if (error.is(manager_wrongRegion().domain(), manager_wrongRegion().code()))
                            return rx::Signal<IDs>::error(error);
                          return rx::Signal<IDs>::just(remembered.gameIDs);
                        }));
    return rx::Signal<IDs>::concat(steps);
  });
  return kw_performSideEffect(run, "updatedGameIDArrForceUpdate");
}

rx::Signal<std::vector<int64_t>> KWGameManager::updatedUserGameIDArrForceUpdate(bool forceUpdate) {
  using IDs = std::vector<int64_t>;
  auto toSigned = [](const std::vector<uint32_t>& ids) { return IDs(ids.begin(), ids.end()); };
  const auto& stored = userGameListObject();
  if (!forceUpdate && isMobileGameCacheEnabled() && isFresh(stored.updateTime, kUserGamesFreshSeconds)) {
    KWLog::KWLogInfoSelf(gameLog(), "updatedUserGameIDArrForceUpdate", KWLogLevelInfo,
                         "Recent game list is up to date: %@", stored.gameIDs);
    return rx::Signal<IDs>::just(toSigned(stored.gameIDs));
  }
  const KWUserGameListObject remembered = stored;
  const uint64_t user = stream().currentUserID();
  auto weak = platform::weakSelf(this);
  auto run = KWGameWebService::requestUserGameList(stream().webService(), sessionKey())
                 .flattenMap([weak, user,
                              toSigned](const KWGameWebService::UserGamesReply& reply) -> rx::Signal<IDs> {
                   auto self = weak.lock();
                   if (!self || self->stream().currentUserID() == 0 || self->stream().currentUserID() != user)
                     return rx::Signal<IDs>::error(manager_wrongCurrentUser());
                   self->updatedGameLiteObjectArr(reply.second);
                   self->updatedUserListObject(reply.first);
                   return rx::Signal<IDs>::just(toSigned(reply.first.gameIDs));
                 })
                 .catchError([remembered, toSigned](const rx::Error& error) -> rx::Signal<IDs> {
                   if (error.is(manager_wrongCurrentUser().domain(), manager_wrongCurrentUser().code()))
                     return rx::Signal<IDs>::error(error);
                   return rx::Signal<IDs>::just(toSigned(remembered.gameIDs));
                 });
  return kw_performSideEffect(run, "updatedUserGameIDArrForceUpdate_" + std::to_string(user));
}

rx::Signal<std::vector<KWUserGameRankObject>> KWGameManager::updatedUserGameRankArrForGameID(
    uint32_t gameID) {
  using Value = std::vector<KWUserGameRankObject>;
  const uint64_t user = stream().currentUserID();
  auto weak = platform::weakSelf(this);
  auto run =
      KWGameWebService::requestUserGameRankList(stream().webService(), sessionKey(), gameID)
          .flattenMap([weak, user, gameID](const Value& ranks) -> rx::Signal<Value> {
            auto self = weak.lock();
            if (!self || self->stream().currentUserID() == 0 || self->stream().currentUserID() != user)
              return rx::Signal<Value>::error(manager_wrongCurrentUser());
            self->updatedUserRankArr(ranks, gameID);
            return rx::Signal<Value>::just(ranks);
          })
          .catchError([weak, gameID](const rx::Error& error) -> rx::Signal<Value> {
            auto self = weak.lock();
            if (self && !error.is(manager_wrongCurrentUser().domain(), manager_wrongCurrentUser().code()))
              if (auto stored = self->userGameRankArrForGameID(gameID); stored && !stored->empty())
                return rx::Signal<Value>::just(*stored);
            return rx::Signal<Value>::error(error);
          });
  return kw_performSideEffect(
      run, "updatedUserGameRankArrForGameID_" + std::to_string(gameID) + "_" + std::to_string(user));
}

// --- Opening games --------------------------------------------------------

std::optional<std::string> KWGameManager::gameURL(const KWGameObject& game, const std::string& domain,
                                                  const nlohmann::json& params) {
  const std::string scheme = game.urlScheme();
  if (!isOpenableGameScheme(scheme)) return std::nullopt;
  // Only the bare "scheme://" prefix of the record: anything after it would
  // send the game's parameters somewhere the record chose.
  const std::string prefix = scheme + "://";
  std::string text = prefix + domain;
  if (!domain.empty() && params.is_object() && !params.empty()) text += "?" + platform::formEncode(params);
  if (!platform::URL::parse(text)) return std::nullopt;
  return text;
}

bool KWGameManager::hasInstalledGame(const KWGameObject& game) {
  auto url = gameURL(game, {}, json::object());
  return url && platform::ui::Application::shared().canOpenURL(*url);
}

bool KWGameManager::hasInstalledGameWithGameID(uint32_t gameID) {
  auto game = gameObjectForGameID(gameID);
  return game && hasInstalledGame(*game);
}

std::string KWGameManager::actionButtonText(const KWGameObject& game) {
  if (game.testMode || game.clientType != 1 || hasInstalledGame(game)) return {};
  return localizedPhraseForKey("ky_bt_install");
}

void KWGameManager::openGameWithGameID(uint32_t gameID) {
  if (auto game = gameObjectForGameID(gameID)) openGame(game);
}

std::optional<std::string> KWGameManager::itunesURLForAppID(const std::string& appID) {
  if (appID.empty()) return std::nullopt;
  for (char c : appID)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return "itms-apps://itunes.apple.com/app/id" + appID;
}

void KWGameManager::openGame(const GamePtr& game, const std::string& domain, const nlohmann::json* params) {
  if (!game || game->clientType != 1) return;
  auto url = gameURL(*game, domain, params ? *params : json::object());
  const auto& analytics = stream().analytics();
  if (url && platform::ui::Application::shared().canOpenURL(*url)) {
    if (analytics) analytics->logTapWithDesc("games_open_" + std::to_string(game->gameID));
    platform::ui::Application::shared().openURL(*url);
    return;
  }
  if (game->storeAppName.empty()) return;
  if (analytics) analytics->logTapWithDesc("games_install_" + std::to_string(game->gameID));
  if (hooks_.presentAppStoreWithItunesID) hooks_.presentAppStoreWithItunesID(game->storeAppName);
}

void KWGameManager::redirectWithAppMessage(uint32_t appID, const std::optional<std::string>& openID,
                                           const std::optional<std::string>& mediaTagName,
                                           const std::optional<std::string>& messageExt) {
  json params = {{"platform", 1}};
  if (openID) params["from_open_id"] = *openID;
  if (mediaTagName) params["media_tag_name"] = *mediaTagName;
  if (messageExt) params["message_ext"] = *messageExt;
  if (auto own = userGameOpenIDForGameID(appID)) params["open_id"] = *own;
  if (auto game = gameObjectForGameID(appID)) openGame(game, "request", &params);
}

}  // namespace tolvan
