/*
 * Serves the lucky draw's configuration, history and spins by wrapping web requests in the manager
 * cache. Configuration and history take the same path: a deferred request, a cache entry per
 * region and server kind, then a cast to the typed object. A successful spin is sent on
 * luckyDrawPerformed_, whose unit form, invalidation_, is handed to each cache entry and so drops
 * what is stored. A single timer, coolDownEnd_, carries the red dot; spins, configurations and the
 * session's start all set it through raiseRedDotWhenCoolDownEnds.
 */
#include "luckydraw/KWLuckyDrawManager.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "games/ports/KWRecentGames.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerCacheOptions.h"
#include "net/ports/KWSessionKeys.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/notifications/NotificationCenter.h"
#include "ports/KWRedDots.h"
#include "settings/ports/KWNotificationSettings.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "util/PhraseLookup.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using platform::notifications::LocalNotification;
using platform::notifications::NotificationCenter;

// Live and test servers get separate files, so switching servers does not mix their answers.
constexpr const char* kConfigCachePath = "com.tolvan.luckydraw.config.v2";
constexpr const char* kConfigCachePathDev = "com.tolvan.luckydraw.config.dev.v2";
constexpr const char* kHistoryCachePath = "com.tolvan.luckydraw.history.v2";
constexpr const char* kHistoryCachePathDev = "com.tolvan.luckydraw.history.dev.v2";
constexpr const char* kResultCreatedAtKey = "resultCreatedAt";

// Turns fractional seconds into the clock's own unit; anything finer than one tick is cut off.
platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

// Keeps the fraction of a second, because the reminder uses this number to tell one result from
// another.
double secondsSince1970(platform::WallTime time) {
  return std::chrono::duration<double>(time.time_since_epoch()).count();
}

// The classes the cache files hold. It runs in the constructor, before this manager can read a
// stored value.
void registerArchives() {
  KWLuckyDrawConfigObject::registerClass();
  KWLuckyDrawHistoryListObject::registerClass();
  KWLuckyDrawResultObject::registerClass();
}

}  // namespace

KWLuckyDrawManager::KWLuckyDrawManager(KWClientStream& stream, std::shared_ptr<KWSessionKeys> sessionKeys,
                                       std::shared_ptr<KWRecentGames> recentGames,
                                       std::shared_ptr<KWNotificationSettings> notificationSettings)
    : KWManager(stream, "KWLuckyDrawManager"),
      sessionKeys_(std::move(sessionKeys)),
      recentGames_(std::move(recentGames)),
      notificationSettings_(std::move(notificationSettings)) {
  registerArchives();
  // Built once and shared by the options of both caches. The result is mapped away because the
  // cache needs only the moment of a spin, not its content.
  invalidation_ = std::make_shared<const rx::Signal<rx::Unit>>(luckyDrawPerformed_.signal().mapToUnit());
}

KWLuckyDrawManager::~KWLuckyDrawManager() {
  if (coolDownEnd_) platform::RunLoop::main().cancel(*coolDownEnd_);
  luckyDrawPerformed_.sendCompleted();
}

void KWLuckyDrawManager::streamDidLoadAllManagers() {
  KWManager::streamDidLoadAllManagers();
  // A cooldown that ran out while the app was away, or runs on: the stored
  // configuration of any age knows its end; nothing is asked of the server.
  const std::string region = luckyDrawRegion();
  // The source is an empty signal, so this entry can give only what is already stored. Path and
  // value class must match those used when the configuration is written, or the peek would find
  // nothing.
  auto opts = KWManagerCacheOptions::withPath(configCachePathForRegion(region), rx::Signal<Object>::empty(),
                                              kConfigCacheSeconds, false, invalidation_, false, false);
  opts.valueClasses = {KWLuckyDrawConfigObject::kClassName};
  auto stored =
      std::dynamic_pointer_cast<KWLuckyDrawConfigObject>(cache_peekValueIgnoringExpiredWithOptions(opts));
  // A configuration without a cooldown raises nothing. One whose cooldown has run out still goes
  // through, and its red dot is raised at once.
  if (stored && stored->coolDown()) raiseRedDotWhenCoolDownEnds(stored->coolDownRemaining());
}

void KWLuckyDrawManager::raiseRedDotWhenCoolDownEnds(double remainingSeconds) {
  // At most one wait exists. The old timer goes first even when the new cooldown has already
  // ended, so the last call decides.
  if (coolDownEnd_) platform::RunLoop::main().cancel(*coolDownEnd_);
  coolDownEnd_.reset();
  // The moment it ends (or ended: news of that moment, not of now).
  const auto endedAt = platform::clock().now() + std::chrono::duration_cast<platform::Duration>(
                                                     std::chrono::duration<double>(remainingSeconds));
  auto weak = platform::weakSelf(this);
  // Keeps the end as a fixed moment, so the news carries that time however late the timer fires.
  // With -120 remaining, endedAt lies two minutes back. The reference to the manager is weak, so a
  // waiting timer does not keep it alive.
  auto raise = [weak, endedAt] {
    auto self = weak.lock();
    if (!self) return;
    // The timer has fired; forgetting its id keeps a later call or the destructor from cancelling
    // a spent timer.
    self->coolDownEnd_.reset();
    if (auto redDots = self->stream().ports().find<KWRedDots>()) redDots->raiseRedDot(kRedDotID, endedAt);
  };
  // Zero or less raises directly, without a turn of the run loop; coolDownEnd_ stays empty.
  if (remainingSeconds <= 0) return raise();
  coolDownEnd_ = platform::RunLoop::main().schedule(endedAt - platform::clock().now(), raise);
}

// Created on the first request and kept for the manager's life. Its callbacks ask for the user and
// the server kind at each call, so a change of either needs no new service.
KWLuckyDrawWebService& KWLuckyDrawManager::webService() {
  if (!webService_) {
    auto weak = platform::weakSelf(this);
    KWLuckyDrawSession session;
    // The lambdas hold their own reference to the session keys. Without keys both callbacks stay
    // unset.
    if (auto keys = sessionKeys_) {
      session.requestSessionKeyIfNeeded = [keys] { return keys->requestSessionKeyIfNeeded(); };
      session.clearSessionKey = [keys] { keys->clearSessionKey(); };
    }
    session.currentUserID = [weak]() -> uint64_t {
      auto self = weak.lock();
      // 0 stands for no user once the manager is gone.
      return self ? self->stream().currentUserID() : 0;
    };
    session.useTestServers = [] { return KWInternalSettings::sharedInstance().imServerUseTest(); };
    webService_ = std::make_unique<KWLuckyDrawWebService>(stream().webService(), std::move(session));
  }
  return *webService_;
}

std::string KWLuckyDrawManager::luckyDrawRegion() const {
  return stream().region();
}

bool KWLuckyDrawManager::isLuckyDrawCheckEnabled() const {
  // The switch means "skip", so the check is enabled while it is off.
  return !KWInternalSettings::sharedInstance().switchForKey(kSkipGameCheckKey);
}

bool KWLuckyDrawManager::isUsingTestServer() const {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}

std::string KWLuckyDrawManager::configCachePathForRegion(const std::string& region) const {
  // For region "SG" on the test server this gives "com.tolvan.luckydraw.config.dev.v2.SG".
  return std::string(isUsingTestServer() ? kConfigCachePathDev : kConfigCachePath) + "." + region;
}

std::string KWLuckyDrawManager::historyCachePathForRegion(const std::string& region) const {
  return std::string(isUsingTestServer() ? kHistoryCachePathDev : kHistoryCachePath) + "." + region;
}

// --- requests ------------------------------------------------------------------------

rx::Signal<KWLuckyDrawWebService::ConfigItem> KWLuckyDrawManager::requestLuckyDrawConfigForRegion(
    const std::string& region) {
  // The web service takes this limit as an argument; the history request below gets the same 30
  // seconds from the signal's timeout instead.
  return webService().requestLuckyDrawConfigForRegion(region, kRequestTimeoutSeconds);
}

rx::Signal<KWLuckyDrawWebService::ResultItem> KWLuckyDrawManager::requestDoLuckyDrawForGame(
    const KWLuckyDrawGameObject& game, const std::optional<KWLuckyDrawServerObject>& server) {
  // The region is the one current at the call, not the one of the configuration the game came
  // from. The 30-second limit is added by doLuckyDrawForGame.
  return webService().requestDoLuckyDrawForRegion(luckyDrawRegion(), game.code, game.versionStr, server);
}

rx::Signal<KWLuckyDrawWebService::HistoriesItem> KWLuckyDrawManager::requestLuckyDrawHistoryForRegion(
    const std::string& region) {
  return webService().requestLuckyDrawHistoryForRegion(region).timeout(seconds(kRequestTimeoutSeconds));
}

rx::Signal<KWLuckyDrawManager::Servers> KWLuckyDrawManager::requestFetchServersForGame(
    const KWLuckyDrawGameObject& game) {
  // The request takes a 32-bit id. Without this check the cast would wrap: 4294967296 would ask
  // for the servers of game 0.
  if (game.gameID < 0 || game.gameID > static_cast<int64_t>(UINT32_MAX))
    return rx::Signal<Servers>::error(KWErrorUtility::wrongParamError());
  return webService().requestFetchLuckyDrawServerForGame(static_cast<uint32_t>(game.gameID));
}

// --- configuration -------------------------------------------------------------------

rx::Signal<KWManager::Object> KWLuckyDrawManager::requestLuckyDrawIfNeededConfigForRegion(
    const std::string& region, bool useCache) {
  auto weak = platform::weakSelf(this);
  // Requests are shared by this key, so it names all that changes the answer: region, user and
  // server kind. User 42 in SG on the live server gives "com.tolvan.luckydraw.config.SG.42.0".
  const std::string key = "com.tolvan.luckydraw.config." + region + "." +
                          std::to_string(stream().currentUserID()) + "." +
                          std::to_string(isUsingTestServer() ? 1 : 0);
  // Made when the cache fetches, so a fresh stored value claims no key.
  auto shared = rx::Signal<Object>::defer([weak, region, key]() -> rx::Signal<Object> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    auto request = self->requestLuckyDrawConfigForRegion(region).map(
        [region](const KWLuckyDrawWebService::ConfigItem& item) -> Object {
          return std::make_shared<KWLuckyDrawConfigObject>(region, item.get());
        });
    // Callers with the same key join the request that is running instead of starting their own.
    return kw_performSideEffect(request, key);
  });
  // A lifetime of 0 makes any stored configuration stale, which forces the request; the entry
  // still has its path, so the stored value remains there for a failed request and the new answer
  // replaces it.
  auto opts =
      KWManagerCacheOptions::withPath(configCachePathForRegion(region), shared,
                                      useCache ? kConfigCacheSeconds : 0, false, invalidation_, false, false);
  opts.valueClasses = {KWLuckyDrawConfigObject::kClassName};
  return cache_objectWithOptions(opts);
}

rx::Signal<KWLuckyDrawManager::ConfigPtr> KWLuckyDrawManager::luckyDrawConfigUsingCache(bool useCache) {
  const std::string region = luckyDrawRegion();
  auto weak = platform::weakSelf(this);
  // Should another configuration arrive while the game list for the previous one is still out, the
  // newer one takes over.
  return requestLuckyDrawIfNeededConfigForRegion(region, useCache)
      .flattenMapLatest([weak, useCache](const Object& value) -> rx::Signal<ConfigPtr> {
        auto config = std::dynamic_pointer_cast<KWLuckyDrawConfigObject>(value);
        auto self = weak.lock();
        if (!config || !self) return rx::Signal<ConfigPtr>::error(KWErrorUtility::nilResultError());
        // Done ahead of the game check, so stored and fetched configurations both set the red dot,
        // whatever the check says. One without a cooldown leaves an earlier wait running.
        if (config->coolDown()) self->raiseRedDotWhenCoolDownEnds(config->coolDownRemaining());
        // With the check skipped, the user's game list is not asked for at all.
        if (!self->isLuckyDrawCheckEnabled()) {
          config->allowAllGames();
          return rx::Signal<ConfigPtr>::just(config);
        }
        // A caller who bypasses the cache also forces a new game list. Without a source of games
        // the list is empty, and the update below still runs, so canDraw is set on that route too.
        auto ids = self->recentGames_ ? self->recentGames_->updatedUserGameIDArrForceUpdate(!useCache)
                                      : rx::Signal<std::vector<int64_t>>::just({});
        // One list is enough: take(1) completes the signal, where a later list would deliver the
        // configuration a second time.
        return ids.take(1).map([config](const std::vector<int64_t>& gameIDs) {
          config->updateWithRecentGameList(gameIDs);
          return config;
        });
      });
}

// --- spin and history ------------------------------------------------------------------

rx::Signal<KWLuckyDrawManager::ResultPtr> KWLuckyDrawManager::doLuckyDrawForGame(
    const KWLuckyDrawGameObject& game, const std::optional<KWLuckyDrawServerObject>& server) {
  auto weak = platform::weakSelf(this);
  return requestDoLuckyDrawForGame(game, server)
      .timeout(seconds(kRequestTimeoutSeconds))
      .take(1)
      .map([weak](const KWLuckyDrawWebService::ResultItem& item) {
        auto result = std::make_shared<KWLuckyDrawResultObject>(item.get());
        if (auto self = weak.lock()) {
          self->stream().analytics()->logCmd("perform_lucky_draw_on_success", "");
          // Sent before the result is returned to the caller, so a screen that then asks for the
          // history or the configuration does not get the one stored before the spin.
          self->luckyDrawPerformed_.sendNext(result);
          self->scheduleLocalNotifForLuckyDrawResult(result);
          // Replaces a wait that an earlier configuration may have started.
          self->raiseRedDotWhenCoolDownEnds(result->coolDownRemaining());
        }
        return result;
      });
}

rx::Signal<KWLuckyDrawManager::HistoryListPtr> KWLuckyDrawManager::history() {
  const std::string region = luckyDrawRegion();
  auto weak = platform::weakSelf(this);
  // Deferred like the configuration: the request is made when the cache needs it, not when
  // history() is called.
  auto source = rx::Signal<Object>::defer([weak, region]() -> rx::Signal<Object> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    return self->requestLuckyDrawHistoryForRegion(region).map(
        [region](const KWLuckyDrawWebService::HistoriesItem& item) -> Object {
          return std::make_shared<KWLuckyDrawHistoryListObject>(region, item.get(), kHistoryMaxCount);
        });
  });
  // Uses the same invalidation_ as the configuration, so one spin drops both.
  auto opts = KWManagerCacheOptions::withPath(historyCachePathForRegion(region), source, kHistoryCacheSeconds,
                                              false, invalidation_, false, false);
  opts.valueClasses = {KWLuckyDrawHistoryListObject::kClassName};
  return cache_objectWithOptions(opts).flattenMap([](const Object& value) -> rx::Signal<HistoryListPtr> {
    auto list = std::dynamic_pointer_cast<KWLuckyDrawHistoryListObject>(value);
    // The cache hands out untyped objects. One of another class becomes an error here, so
    // subscribers do not receive a null list.
    if (!list) return rx::Signal<HistoryListPtr>::error(KWErrorUtility::nilResultError());
    return rx::Signal<HistoryListPtr>::just(list);
  });
}

rx::Signal<KWLuckyDrawManager::Servers> KWLuckyDrawManager::fetchServersForGame(
    const KWLuckyDrawGameObject& game) {
  return requestFetchServersForGame(game);
}

// --- default game ----------------------------------------------------------------------

std::map<std::string, int64_t>& KWLuckyDrawManager::defaultGameIDDict() {
  // The optional doubles as the "already loaded" mark. It is filled before the file is read, so a
  // missing or unreadable file leaves an empty map and is not read again by this manager.
  if (defaultGameIDDict_) return *defaultGameIDDict_;
  defaultGameIDDict_.emplace();
  auto data = stream().managerFile()->loadFromUserCache(kDefaultGameFile);
  if (!data) return *defaultGameIDDict_;
  auto stored = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {});
  const auto* dict = stored ? stored->as<platform::ArchiveValue::Dictionary>() : nullptr;
  if (!dict) return *defaultGameIDDict_;
  for (const auto& [region, value] : *dict) {
    // A number may come back signed or unsigned, and both are taken. Other types, and unsigned
    // values above INT64_MAX, are skipped, which leaves that region without a default.
    if (const auto* id = value.as<int64_t>()) (*defaultGameIDDict_)[region] = *id;
    if (const auto* id = value.as<uint64_t>(); id && *id <= static_cast<uint64_t>(INT64_MAX))
      (*defaultGameIDDict_)[region] = static_cast<int64_t>(*id);
  }
  return *defaultGameIDDict_;
}

// The map in memory changes first, so the choice holds for this manager even when archiving fails.
// The whole map is written each time, because the file holds all regions together.
void KWLuckyDrawManager::changeDefaultGameWithID(int64_t gameID) {
  auto& dict = defaultGameIDDict();
  dict[luckyDrawRegion()] = gameID;
  platform::ArchiveValue::Dictionary archived;
  for (const auto& [region, id] : dict) archived.emplace(region, platform::ArchiveValue(id));
  auto data =
      platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(archived)));
  if (!data) {
    KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this),
                         "changeDefaultGameWithID:", KWLogLevelError,
                         "Could not archive the default games: %@", data.error());
    return;
  }
  stream().managerFile()->writeToUserCache(kDefaultGameFile, platform::Bytes(data->begin(), data->end()));
}

void KWLuckyDrawManager::clearLuckyDrawRedDot() {
  if (auto redDots = stream().ports().find<KWRedDots>()) redDots->clearRedDotWithId(kRedDotID, true);
}

void KWLuckyDrawManager::logCmd(const std::string& cmd, const std::string& description) {
  if (const auto& analytics = stream().analytics()) analytics->logCmd(cmd, description);
}

void KWLuckyDrawManager::changeDefaultGame(const KWLuckyDrawGameObject& game) {
  changeDefaultGameWithID(game.gameID);
}

// The region comes from the stream, not from the configuration passed in.
KWLuckyDrawManager::GamePtr KWLuckyDrawManager::defaultGameForConfig(const KWLuckyDrawConfigObject& config) {
  const auto& dict = defaultGameIDDict();
  auto it = dict.find(luckyDrawRegion());
  // No stored choice counts as id 0, so a configuration that offers a game 0 yields that game. A
  // stored id that is not among the available games gives null.
  const int64_t id = it == dict.end() ? 0 : it->second;
  for (const auto& game : config.availableGames())
    if (game->gameID == id) return game;
  return nullptr;
}

// --- reminder ----------------------------------------------------------------------------

void KWLuckyDrawManager::scheduleLocalNotifForLuckyDrawResult(const ResultPtr& result) {
  if (!result) return;
  if (notificationSettings_ && !notificationSettings_->allowsNotification(kReminderSwitch)) return;
  auto center = NotificationCenter::shared();
  // createdAt serves as the reminder's identity. It is stored as a JSON number and compared
  // exactly, which works because nlohmann's output reads back as the same double.
  const double createdAt = secondsSince1970(result->createdAt());
  for (const auto& pending : center->pendingLocalNotifications()) {
    // Pending notifications of other owners are looked at too, and their user info may be
    // anything. With exceptions off, malformed text gives a discarded value, which is no object
    // and is skipped.
    auto info = nlohmann::json::parse(pending.userInfoJSON, nullptr, false);
    if (!info.is_object()) continue;
    auto stamp = info.find(kResultCreatedAtKey);
    if (stamp != info.end() && stamp->is_number() && stamp->get<double>() == createdAt) return;
  }
  LocalNotification notification;
  notification.alertBody = localizedPhrase("ky_notify_lucky_draw");
  notification.soundName = platform::notifications::kDefaultSoundName;
  notification.userInfoJSON = nlohmann::json{{"data", "luckydraw"}, {kResultCreatedAtKey, createdAt}}.dump();
  notification.owner = kNotificationOwner;
  // Counted from now: eight hours left gives now plus 28800 seconds. A cooldown already over gives
  // a date that is not in the future.
  notification.fireDate = platform::clock().now() + seconds(result->coolDownRemaining());
  center->scheduleLocalNotification(notification);
}

}  // namespace tolvan
