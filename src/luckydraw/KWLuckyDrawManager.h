#pragma once
// The lucky draw's spine, one per user session: the region's configuration
// and the user's history through the manager cache (per user and region),
// the game check (which games the user may spin for), the default game per
// region, the spin with its analytics record, and the reminder notification
// for the end of the cooldown. A successful spin is sent on
// luckyDrawPerformed, which drops the stored configuration and history.
// When the cooldown ends (known from a spin, from every configuration and,
// at the session's start, from the stored configuration) the lucky draw's
// red dot goes up (the session's red dots, KWRedDots, found on the hub).
// It is the lucky-draw screens' source (KWLuckyDrawScreenSource).
// Main loop only; every signal delivers there.
//
// Stored in the user's cache folder: "com.tolvan.luckydraw.config[.dev].v2.<region>"
// (fresh 300 s when the caller uses the cache), "com.tolvan.luckydraw.history[.dev].v2.<region>"
// (fresh 60 s), and the default games "com.tolvan.luckydraw.defaultgame.v2".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "luckydraw/KWLuckyDrawServerObject.h"
#include "luckydraw/KWLuckyDrawWebService.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "platform/foundation/RunLoop.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "settings/ports/KWNotificationSettings.h"

namespace tolvan {

class KWRecentGames;
class KWSessionKeys;

class KWLuckyDrawManager : public KWManager, public KWLuckyDrawScreenSource {
 public:
  // The testers' switches of the lucky draw (its module adds them to the
  // internal settings screen): the game check skipped; the cache off.
  static constexpr const char* kSkipGameCheckKey = "KWLuckyDrawDisableCheckGameKey";
  static constexpr const char* kCacheOffKey = "KWLuckyDrawDisableCacheKey";

  static constexpr const char* kDefaultGameFile = "com.tolvan.luckydraw.defaultgame.v2";
  static constexpr const char* kNotificationOwner = "KWLuckyDrawManager";
  // The user's switch of its reminder: type 2 bit 16 of the user's settings,
  // on while the server has sent no word of type 2.
  static constexpr KWNotificationSwitch kReminderSwitch{2, 16, true};
  // Its red dot, which the Me tab's row shows.
  static constexpr const char* kRedDotID = "com.tolvan.quorvalen.luckydraw.reddot";
  static constexpr double kConfigCacheSeconds = 300;
  static constexpr double kHistoryCacheSeconds = 60;
  static constexpr double kRequestTimeoutSeconds = 30;
  static constexpr size_t kHistoryMaxCount = 5;

  // What it asks of the others, each implemented by the manager doing the
  // work: the login's session key (none: every request fails with the
  // wrong-session error), the user's games (none: no game may be drawn) and
  // the reminder setting (none: allowed).
  KWLuckyDrawManager(KWClientStream& stream, std::shared_ptr<KWSessionKeys> sessionKeys,
                     std::shared_ptr<KWRecentGames> recentGames,
                     std::shared_ptr<KWNotificationSettings> notificationSettings);
  // Completes luckyDrawPerformed.
  ~KWLuckyDrawManager() override;

  // Every successful spin's result.
  rx::Signal<ResultPtr> luckyDrawPerformed() const { return luckyDrawPerformed_.signal(); }

  // The region's configuration with canDraw set on every game. With the cache:
  // a stored one younger than 300 s without a request; without: always a
  // request. A failed request delivers the stored one of any age when there
  // is one. Concurrent callers of one region and user share one request.
  rx::Signal<ConfigPtr> luckyDrawConfigUsingCache(bool useCache) override;
  // Fails after 30 s; on success logs the analytics record, sends the result
  // on luckyDrawPerformed and schedules the reminder, then delivers it.
  rx::Signal<ResultPtr> doLuckyDrawForGame(const KWLuckyDrawGameObject& game,
                                           const std::optional<KWLuckyDrawServerObject>& server) override;
  // The region's history (fresh 60 s, stored one on failure).
  rx::Signal<HistoryListPtr> history() override;
  rx::Signal<Servers> fetchServersForGame(const KWLuckyDrawGameObject& game) override;

  void changeDefaultGame(const KWLuckyDrawGameObject& game) override;
  void changeDefaultGameWithID(int64_t gameID);
  // The configuration's first available game that is the region's default.
  GamePtr defaultGameForConfig(const KWLuckyDrawConfigObject& config) override;
  // Its red dot seen (nothing without the session's red dots); a screen's
  // tap in the hub's analytics log.
  void clearLuckyDrawRedDot() override;
  void logCmd(const std::string& cmd, const std::string& description) override;
  // One pending notification per result (by its createdAt), none when the
  // user turned the reminder off; fires when the result's cooldown ends.
  void scheduleLocalNotifForLuckyDrawResult(const ResultPtr& result);
  // The red dot goes up when a cooldown of this many seconds from now ends
  // (at once for one that has ended); a later call replaces the wait.
  void raiseRedDotWhenCoolDownEnds(double remainingSeconds);
  void streamDidLoadAllManagers() override;

  std::string luckyDrawRegion() const;
  bool isLuckyDrawCheckEnabled() const;
  bool isUsingTestServer() const;
  std::string configCachePathForRegion(const std::string& region) const;
  std::string historyCachePathForRegion(const std::string& region) const;

  // The web API with the manager's time-outs.
  rx::Signal<KWLuckyDrawWebService::ConfigItem> requestLuckyDrawConfigForRegion(const std::string& region);
  rx::Signal<KWLuckyDrawWebService::ResultItem> requestDoLuckyDrawForGame(
      const KWLuckyDrawGameObject& game, const std::optional<KWLuckyDrawServerObject>& server);
  rx::Signal<KWLuckyDrawWebService::HistoriesItem> requestLuckyDrawHistoryForRegion(
      const std::string& region);
  rx::Signal<Servers> requestFetchServersForGame(const KWLuckyDrawGameObject& game);

 private:
  rx::Signal<Object> requestLuckyDrawIfNeededConfigForRegion(const std::string& region, bool useCache);
  KWLuckyDrawWebService& webService();
  std::map<std::string, int64_t>& defaultGameIDDict();

  std::shared_ptr<KWSessionKeys> sessionKeys_;
  std::shared_ptr<KWRecentGames> recentGames_;
  std::shared_ptr<KWNotificationSettings> notificationSettings_;
  rx::Subject<ResultPtr> luckyDrawPerformed_;
  std::shared_ptr<const rx::Signal<rx::Unit>> invalidation_;
  std::unique_ptr<KWLuckyDrawWebService> webService_;
  std::optional<std::map<std::string, int64_t>> defaultGameIDDict_;
  std::optional<platform::TimerId> coolDownEnd_;
};

}  // namespace tolvan
