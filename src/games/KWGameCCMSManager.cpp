/*
 * Finds a game's content info from the manager cache first and the copy among the app's resources
 * second, then answers questions about portals and logins from it. Every cached path goes through
 * cacheOptsForce, which turns the current region into an address, a cache key and a deferred
 * download. The synchronous lookups only peek at what an earlier request stored, so a fresh
 * download shows up there once requestGameCCMSInfoIfNeededForce has run. Region and test setting
 * are read anew on each call, so a change of either switches to another entry and another shipped
 * file.
 */
#include "games/KWGameCCMSManager.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "games/KWGameManager.h"
#include "games/KWGameStoreArchive.h"
#include "hub/KWClientStream.h"
#include "hub/KWRegionCodes.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

const KWLogSource& ccmsLog() {
  static const KWLogSource source = KWLogSource::ofClass("KWGameCCMSManager");
  return source;
}

// Without a theme manager the answer is dark; with one, each type other than KWThemeTypeDark
// counts as light.
bool isDarkTheme() {
  auto themes = KWThemeManager::sharedInstance();
  return !themes || themes->currentThemeType() == KWThemeTypeDark;
}

}  // namespace

bool KWGameCCMSManager::isTest() {
  return KWInternalSettings::sharedInstance().isGameListTest();
}

std::optional<platform::URL> KWGameCCMSManager::gameCCMSInfoURLWithRegion(const std::string& region) {
  // The check comes before the code is joined into a path, so "../x" gives no address, while "SG"
  // gives "game_info/SG.json" under the environment's folder.
  if (!isRegionCode(region)) return std::nullopt;
  return KWContentHost::urlForPath(KWContentHost::envPath(isTest(), "game_info/" + region + ".json"));
}

rx::Signal<KWGameCCMSInfo> KWGameCCMSManager::requestGameCCMSInfoForRegion(const std::string& region) {
  auto url = gameCCMSInfoURLWithRegion(region);
  const auto& service = stream().webService();
  // A missing address or web service arrives as an error on the signal, so callers handle it like
  // a failed download.
  if (!url || !service) return rx::Signal<KWGameCCMSInfo>::error(KWErrorUtility::nilResultError());
  return service->requestGETModelWithURL<KWGameCCMSInfo>(*url);
}

std::optional<KWManagerCacheOptions> KWGameCCMSManager::cacheOptsForce(bool force) {
  const std::string region = stream().region();
  auto url = gameCCMSInfoURLWithRegion(region);
  if (!url) return std::nullopt;
  // Fetching and peeking both take their options from here, so the archive class is registered
  // before either touches the cache.
  KWGameCCMSInfoArchive::registerClass();
  auto weak = platform::weakSelf(this);
  // The request is made on subscription, possibly after the manager is gone, hence the weak
  // reference. The region is captured by value so that a region change in between cannot store one
  // region's info under another's key.
  auto source = rx::Signal<Object>::defer([weak, region]() -> rx::Signal<Object> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    return self->requestGameCCMSInfoForRegion(region).map(
        [](const KWGameCCMSInfo& info) -> Object { return std::make_shared<KWGameCCMSInfoArchive>(info); });
  });
  // The key hashes the full address, which already differs by region and environment. Changing the
  // "v2" suffix makes entries stored under the old key unreachable. Forcing sets the age limit to
  // 0 instead of 300 s, with the same key, so a forced download replaces the entry the peek reads.
  auto opts = KWManagerCacheOptions::withPath(platform::md5Hex(url->absoluteString() + "v2"), source,
                                              force ? 0 : kCacheSeconds, /*useRoot=*/true);
  opts.valueClasses = {KWGameCCMSInfoArchive::kClassName};
  return opts;
}

rx::Signal<KWGameCCMSInfo> KWGameCCMSManager::requestGameCCMSInfoIfNeededForce(bool force) {
  auto opts = cacheOptsForce(force);
  if (!opts) return rx::Signal<KWGameCCMSInfo>::error(KWErrorUtility::nilResultError());
  auto url = gameCCMSInfoURLWithRegion(stream().region());
  auto run = cache_objectWithOptions(*opts).flattenMap([](const Object& object) {
    // A cached object of another class ends as an error here instead of a null dereference.
    auto archive = std::dynamic_pointer_cast<KWGameCCMSInfoArchive>(object);
    return archive ? rx::Signal<KWGameCCMSInfo>::just(archive->info())
                   : rx::Signal<KWGameCCMSInfo>::error(KWErrorUtility::wrongResultError());
  });
  // The address needs no check of its own: options exist only when the same region check has
  // passed.
  return kw_performSideEffect(run, url->absoluteString());
}

std::optional<KWGameCCMSInfo> KWGameCCMSManager::gameCCMSInfo() {
  // The options carry a download, but nothing subscribes to it here; they serve to name the entry
  // for the peek.
  auto opts = cacheOptsForce(false);
  if (!opts) return std::nullopt;
  auto archive =
      std::dynamic_pointer_cast<KWGameCCMSInfoArchive>(cache_peekValueIgnoringExpiredWithOptions(*opts));
  if (!archive) return std::nullopt;
  return archive->info();
}

std::optional<KWGameCCMSInfo> KWGameCCMSManager::bundledInfo() const {
  const std::string region = stream().region();
  if (!isRegionCode(region)) return std::nullopt;
  // For SG this reads "games/gamelist.ccms_info.SG.json", or
  // "games/gamelist.ccms_info.dev.SG.json" in the test setting.
  auto doc = KWGameStoreArchive::readResourceJSON(std::string("games/gamelist.ccms_info.") +
                                                  (isTest() ? "dev." : "") + region + ".json");
  if (!doc) return std::nullopt;
  auto info = KWGameCCMSInfo::fromJSON(*doc);
  // A file that does not map is logged and then treated like a missing one.
  if (!info) {
    KWLog::KWLogInfoSelf(ccmsLog(), "bundledInfo", KWLogLevelError, "%@", info.error().describe());
    return std::nullopt;
  }
  return std::move(*info);
}

std::optional<KWGameCCMSGame> KWGameCCMSManager::gameCCMSForGameID(uint32_t gameID) {
  auto info = gameCCMSInfo();
  // The shipped copy replaces a missing info as a whole, not game by game: a kept info that does
  // not list the game gives no result, even if the shipped copy lists it.
  if (!info) info = bundledInfo();
  const KWGameCCMSGame* game = info ? info->gameForID(gameID) : nullptr;
  if (!game) return std::nullopt;
  // Returned by copy, because the pointer leads into the local info.
  return *game;
}

std::optional<platform::URL> KWGameCCMSManager::netErrorImageForGameID(uint32_t gameID) {
  auto game = gameCCMSForGameID(gameID);
  return game ? game->netErrorImage : std::nullopt;
}

bool KWGameCCMSManager::portalMatchesCurrentTheme(const KWGameCCMSPortal& portal) {
  const bool dark = isDarkTheme();
  // Exact, case-sensitive match; a portal with any other theme text fits neither theme.
  return (portal.theme == "dark" && dark) || (portal.theme == "light" && !dark);
}

std::optional<platform::URL> KWGameCCMSManager::detailConfigURLForGameID(uint32_t gameID) {
  auto game = gameCCMSForGameID(gameID);
  if (!game) return std::nullopt;
  // The first portal fitting both theme and client decides. If it has no address the search stops,
  // and the game's own addresses answer, V2 before the older one: a dark portal without configURL
  // on a game with only detailConfigURL gives detailConfigURL.
  for (const auto& portal : game->portals) {
    if (portalMatchesCurrentTheme(portal) && portal.isForThisClient()) {
      if (portal.configURL) return portal.configURL;
      break;
    }
  }
  return game->detailConfigURLV2 ? game->detailConfigURLV2 : game->detailConfigURL;
}

std::optional<platform::URL> KWGameCCMSManager::detailBundleConfigURLForGameID(uint32_t gameID) const {
  const std::string region = stream().region();
  if (!isRegionCode(region)) return std::nullopt;
  // Game 7 in SG with the dark theme gives "games/portal.theme.SG.7.dark.json".
  const std::string name = std::string("games/portal.theme.") + (isTest() ? "dev." : "") + region + "." +
                           std::to_string(gameID) + "." + (isDarkTheme() ? "dark" : "light") + ".json";
  const auto path = platform::resourcePath(name);
  std::error_code ec;
  // The error_code overload makes a file system failure read as "no file" rather than throw.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return platform::URL::parse("file://" + path.string());
}

bool KWGameCCMSManager::hasGameContentWithoutLoginForGame(uint32_t gameID) {
  if (auto games = stream().manager<KWGameManager>()) {
    // Portal type 1 settles the answer before any configuration is looked at.
    if (auto game = games->gameObjectForGameID(gameID); game && games->portalTypeForGame(*game) == 1)
      return true;
  }
  // A registered configuration wins over the shipped file, which is read only when none is
  // registered.
  std::optional<KWGameConfig> config =
      portalConfigs_ ? portalConfigs_->gameConfigForGameID(gameID) : std::nullopt;
  if (!config) {
    const std::string region = stream().region();
    if (!isRegionCode(region)) return false;
    auto doc = KWGameStoreArchive::readResourceJSON(std::string("games/portal.") + (isTest() ? "dev." : "") +
                                                    region + "." + std::to_string(gameID) + ".json");
    if (!doc) return false;
    auto mapping = KWGameConfig::fromJSON(*doc);
    // A field error counts too, even though fromJSON keeps the configuration beside it. Past this
    // check the configuration is therefore set.
    if (mapping.error) {
      KWLog::KWLogInfoSelf(ccmsLog(), "hasGameContentWithoutLoginForGame", KWLogLevelError, "%@",
                           mapping.error->describe());
      return false;
    }
    config = std::move(mapping.config);
  }
  return config && config->hasTabWithoutLogin();
}

bool KWGameCCMSManager::hasGameContentWithoutLogin() {
  auto info = gameCCMSInfo();
  if (!info) info = bundledInfo();
  // With neither a kept nor a shipped info the answer is no, and the game manager's list is not
  // consulted.
  if (!info) return false;
  for (const auto& game : info->games)
    if (hasGameContentWithoutLoginForGame(game.gameID)) return true;
  // Second pass for games the manager knows but the content info does not list; only their portal
  // type is asked, no configuration is read.
  if (auto games = stream().manager<KWGameManager>()) {
    for (const auto& game : games->gameObjectArrForGameIDs(games->gameIDArr()))
      if (games->portalTypeForGame(*game) == 1) return true;
  }
  return false;
}

}  // namespace tolvan
