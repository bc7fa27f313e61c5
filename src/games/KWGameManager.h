#pragma once
// The app's one source of game records: the region's catalogue, the full
// and short records, the user's recent games, the friends' scores and the
// user's open ids per game, in memory and in files (records and catalogue
// shared by all users per game locale and country, the user's data in the
// user's cache folder; ".dev" names while the game list uses the test
// servers). Refreshes them from the app-info and app services under fixed
// freshness limits (full records, catalogue and recent games 300 s, short
// records one day; a stamp in the future counts as stale, so a clock set back
// never keeps a list fresh), shares concurrent refreshes by key, answers a
// failed refresh with what it holds, refuses replies for a locale, country
// or user that is no longer current, and announces changes on `KWNotify`.
// Opens game apps by their bare URL scheme, or their App Store page.
// Session manager; main loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "games/KWGameObject.h"
#include "games/ports/KWRecentGames.h"
#include "hub/KWManager.h"
#include "rx/Signal.h"

namespace tolvan {

class KWGameManager : public KWManager, public KWRecentGames {
 public:
  using GamePtr = std::shared_ptr<const KWGameObject>;
  using GameRef = std::shared_ptr<KWGameObject>;
  using LitePtr = std::shared_ptr<KWGameLiteObject>;
  static constexpr double kDetailFreshSeconds = 300;
  static constexpr double kLiteFreshSeconds = 86400;
  static constexpr double kListFreshSeconds = 300;
  static constexpr double kUserGamesFreshSeconds = 300;

  // What the manager asks of the managers above it, bound by the games
  // module; a manager made without (tests) shows no App Store page.
  struct Hooks {
    std::function<void(const std::string& itunesID)> presentAppStoreWithItunesID;
    // The web session key of the user-bound requests; unbound: the hub's
    // login manager's.
    std::function<rx::Signal<std::string>()> requestSessionKey;
  };

  explicit KWGameManager(KWClientStream& stream, Hooks hooks = {})
      : KWManager(stream, "KWGameManager"), hooks_(std::move(hooks)) {}

  // --- What is stored (no requests) -----------------------------------
  GamePtr gameObjectForGameID(uint32_t gameID);
  std::shared_ptr<const KWGameLiteObject> gameLiteObjectForGameID(uint32_t gameID);
  std::vector<GamePtr> gameObjectArrForGameIDs(const std::vector<uint32_t>& gameIDs);
  std::vector<std::shared_ptr<const KWGameLiteObject>> gameLiteObjectArrForGameIDs(
      const std::vector<uint32_t>& gameIDs);
  // The catalogue's ids; the shipped catalogue of the region when none was
  // ever stored.
  std::vector<uint32_t> gameIDArr();
  // Stores the shipped catalogue of the game country (stamped with the build
  // date, so the next refresh asks the service) and answers its ids.
  std::vector<uint32_t> fallbackGameIDArr();
  std::optional<std::vector<uint32_t>> userGameIDArr();
  std::optional<std::vector<KWUserGameRankObject>> userGameRankArrForGameID(uint32_t gameID);
  std::optional<std::string> userGameOpenIDForGameID(uint32_t gameID);
  bool isGameInList(uint32_t gameID);
  // The portal type of a stored record (content info decides type 0).
  int portalTypeForGame(const KWGameObject& game) const;
  std::vector<GamePtr> gamesWithPortal();
  // Without the live streams' entry.
  std::vector<GamePtr> gamesWithPortalForNewUser();
  bool isMobileGameCacheEnabled() const;

  // --- Storing --------------------------------------------------------
  void updatedGameLiteObjectArr(const std::vector<KWGameLiteObject>& games);
  void updatedGameObjectArr(const std::vector<GameRef>& games,
                            std::optional<platform::WallTime> at = std::nullopt);
  // Stores (stamped now) and replaces or merges into the record of its id.
  void updatedGameObject(KWGameObject game);
  void updatedGameListObject(KWGameListObject list, std::optional<platform::WallTime> at = std::nullopt);
  void updatedUserListObject(KWUserGameListObject list);
  void updatedUserRankArr(std::vector<KWUserGameRankObject> ranks, uint32_t gameID);
  void saveUserGameOpenID(const std::string& openID, uint32_t gameID);

  // --- Refreshing -----------------------------------------------------
  rx::Signal<GamePtr> updatedGameObjectForGameID(uint32_t gameID, bool forceUpdate);
  rx::Signal<std::vector<GamePtr>> updatedGameObjectArrForGameIDs(const std::vector<uint32_t>& gameIDs,
                                                                  bool forceUpdate);
  // Fresh ones first, then fetched ones in the service's order, then stale
  // stand-ins for the ids the service did not return.
  rx::Signal<std::vector<KWGameLiteObject>> updatedGameLiteObjectArrForGameIDs(
      const std::vector<uint32_t>& gameIDs, bool forceUpdate);
  rx::Signal<KWGameLiteObject> updatedGameLiteObjectForGameID(uint32_t gameID, bool forceUpdate);
  // The catalogue's ids: on a first launch the shipped ones, then the service's.
  rx::Signal<std::vector<uint32_t>> updatedGameIDArrForceUpdate(bool forceUpdate);
  // The ids of the current user's recent games (the lucky draw's game check
  // reads them as signed numbers).
  rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool forceUpdate) override;
  rx::Signal<std::vector<KWUserGameRankObject>> updatedUserGameRankArrForGameID(uint32_t gameID);

  // --- Opening games --------------------------------------------------
  // The record's scheme as a URL the app may open: a bare custom scheme
  // (never http(s), file, data, javascript or the app's own).
  static std::optional<std::string> gameURL(const KWGameObject& game, const std::string& domain,
                                            const nlohmann::json& params);
  static bool hasInstalledGame(const KWGameObject& game);
  bool hasInstalledGameWithGameID(uint32_t gameID);
  // The install button's text: empty for a game in test, a game that is no
  // app of this device or an installed one; else "ky_bt_install".
  static std::string actionButtonText(const KWGameObject& game);
  void openGameWithGameID(uint32_t gameID);
  void openGame(const GamePtr& game, const std::string& domain = {}, const nlohmann::json* params = nullptr);
  static std::optional<std::string> itunesURLForAppID(const std::string& appID);
  // Calls the game app back from a game message of a chat.
  void redirectWithAppMessage(uint32_t appID, const std::optional<std::string>& openID,
                              const std::optional<std::string>& mediaTagName,
                              const std::optional<std::string>& messageExt);

  // --- Locale and country ---------------------------------------------
  static std::string gameLocaleForLanguage(const std::optional<std::string>& language);
  std::string currentGameLocale() const;
  std::string currentGameCountry() const;
  static std::string appInfoServiceURLForCurrentEnv();
  static bool isGameListTest();

 private:
  using FullStore = std::map<uint32_t, GameRef>;
  using LiteStore = std::map<uint32_t, LitePtr>;
  using RankStore = std::map<uint32_t, std::vector<KWUserGameRankObject>>;
  using OpenIDStore = std::map<uint32_t, std::string>;

  FullStore& gameObjectStore();
  LiteStore& gameLiteObjectStore();
  KWGameListObject& gameListObject();
  KWUserGameListObject& userGameListObject();
  RankStore& userGameRankStore();
  OpenIDStore& userGameOpenIDStore();
  void saveGameObjectStore();
  void saveGameLiteObjectStore();
  void saveGameListObject();
  void saveUserGameListObject();
  void saveUserGameRankStore();
  void saveUserGameOpenIDStore();
  std::string gameObjectStoreName() const;
  std::string gameListStoreName() const;
  static std::string storeName(const char* live, const char* test);
  GameRef storedGame(uint32_t gameID);
  rx::Signal<std::string> sessionKey();
  void storeGameObject(GameRef game, platform::WallTime at);

  Hooks hooks_;
  std::map<std::string, std::shared_ptr<FullStore>> fullStores_;
  std::map<std::string, std::shared_ptr<LiteStore>> liteStores_;
  std::map<std::string, std::shared_ptr<KWGameListObject>> listStores_;
  std::map<std::string, std::shared_ptr<RankStore>> rankStores_;
  std::map<std::string, std::shared_ptr<OpenIDStore>> openIDStores_;
};

}  // namespace tolvan
