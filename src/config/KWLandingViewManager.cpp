/*
 * Keeps a landing game for each region, runs a held block once the messenger has launched for a
 * signed-in user, reminds users with account quota left to set up a name and password, and fetches
 * the landing tabs file. A landing game is looked up in memory, then in the root file, then in two
 * older per-user files, and each hit goes through `setLandingGameID`, which updates memory and the
 * root file together. The reminder depends on the launch hook, which arms it and notes the user it
 * is meant for.
 */
#include "config/KWLandingViewManager.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "config/KWFrontMostPresenter.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWAccountRoutes.h"
#include "store/KWUserManager.h"
#include "store/MoxUser.h"
#include "ui/ports/KWNavigator.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/PhraseLookup.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using platform::ArchiveValue;
using RegionMap = std::map<std::string, uint32_t>;

// Accepts the number forms an archive may hold, as long as the value is whole and fits 32 bits; -1
// or 4294967296 gives none.
std::optional<uint32_t> gameIDOf(const ArchiveValue& value) {
  if (const auto* i = value.as<int64_t>(); i && *i >= 0 && *i <= int64_t(UINT32_MAX))
    return static_cast<uint32_t>(*i);
  if (const auto* u = value.as<uint64_t>(); u && *u <= UINT32_MAX) return static_cast<uint32_t>(*u);
  // The range tests must precede the conversion, because casting a negative or huge double to an
  // integer is undefined; NaN fails them as well. 42.0 gives 42, while 42.5 differs from its
  // truncated 42 and is refused.
  if (const auto* d = value.as<double>();
      d && *d >= 0 && *d <= double(UINT32_MAX) && *d == double(uint64_t(*d)))
    return static_cast<uint32_t>(*d);
  return std::nullopt;
}

// Missing data and data that can't be decoded both give nullopt, so callers handle them alike.
std::optional<ArchiveValue> unarchive(const std::optional<platform::Bytes>& data) {
  if (!data) return std::nullopt;
  auto value = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {});
  if (!value) return std::nullopt;
  return *value;
}

// Unreadable files and entries that are no game id count as absent.
std::optional<RegionMap> regionMapOf(const std::optional<platform::Bytes>& data) {
  // `value` has to stay alive through the loop, since `dictionary` points into it.
  auto value = unarchive(data);
  const auto* dictionary = value ? value->as<ArchiveValue::Dictionary>() : nullptr;
  if (!dictionary) return std::nullopt;
  RegionMap map;
  for (const auto& [region, id] : *dictionary) {
    if (auto game = gameIDOf(id)) map[region] = *game;
  }
  return map;
}

std::optional<platform::Bytes> archived(const ArchiveValue& value) {
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(value);
  if (!data) return std::nullopt;
  return platform::Bytes(data->begin(), data->end());
}

}  // namespace

// Only a file without a `regions` array is rejected as a whole. An entry that isn't an object is
// skipped, and a field of the wrong type keeps the item's default: `{"region": "SG", "tab": 3}`
// still gives an item for SG. An empty array gives a configuration without items.
std::optional<KWLandingViewConfig> KWLandingViewConfig::fromJSON(const nlohmann::json& file) {
  if (!file.is_object()) return std::nullopt;
  auto regions = file.find("regions");
  if (regions == file.end() || !regions->is_array()) return std::nullopt;
  KWLandingViewConfig config;
  for (const auto& entry : *regions) {
    if (!entry.is_object()) continue;
    KWLandingViewItem item;
    if (auto it = entry.find("region"); it != entry.end() && it->is_string())
      item.region = it->get<std::string>();
    if (auto it = entry.find("tab"); it != entry.end() && it->is_string()) item.tab = it->get<std::string>();
    if (auto it = entry.find("force"); it != entry.end() && it->is_boolean()) item.force = it->get<bool>();
    config.regionArr.push_back(std::move(item));
  }
  return config;
}

KWLandingViewManager::KWLandingViewManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator)
    : KWManager(stream, "KWLandingViewManager"), navigator_(std::move(navigator)) {}

std::optional<uint32_t> KWLandingViewManager::landingGameID() {
  const std::string region = stream().region();
  // The remembered game counts only for the region it was stored with; after a change from SG to
  // VN the files are consulted again.
  if (landingGameID_ && landingGameRegion_ == region) return landingGameID_;
  // Drops the other region's game first, so that the early returns below don't leave it behind.
  clearLandingGame();
  auto files = stream().managerFile();
  if (!files) return std::nullopt;

  if (auto root = regionMapOf(files->loadFromRoot(kLandingGameFile))) {
    if (auto it = root->find(region); it != root->end()) {
      setLandingGameID(it->second, region);
      return it->second;
    }
  }
  // The per-user file of older versions moves to the root file.
  if (files->fileExistsInUserDisk(kLandingGameFile)) {
    auto perUser = regionMapOf(files->loadFromUserDisk(kLandingGameFile));
    files->deleteFileAtUserDisk(kLandingGameFile);
    if (perUser) {
      if (auto it = perUser->find(region); it != perUser->end()) {
        setLandingGameID(it->second, region);
        return it->second;
      }
    }
  }
  // The oldest form: one game for every region, taken over only when the game
  // list has it. The list may not be loaded yet, so the file stays until the
  // game has moved to the root file; one that names no game has nothing to move.
  if (files->fileExistsInUserDisk(kLandingGameOldestFile)) {
    auto value = unarchive(files->loadFromUserDisk(kLandingGameOldestFile));
    auto game = value ? gameIDOf(*value) : std::nullopt;
    if (!game) {
      files->deleteFileAtUserDisk(kLandingGameOldestFile);
      return std::nullopt;
    }
    const auto games = gameIDArr();
    if (std::find(games.begin(), games.end(), *game) == games.end()) return std::nullopt;
    setLandingGameID(*game, region);
    files->deleteFileAtUserDisk(kLandingGameOldestFile);
    return game;
  }
  return std::nullopt;
}

// Rewrites the root file from its present content, so other regions keep their games. With {SG: 7}
// stored, setting 9 for VN gives {SG: 7, VN: 9}, and setting no game for SG then leaves {VN: 9}.
// Without a region the entries stay as they are. An unreadable file counts as empty and is
// replaced.
void KWLandingViewManager::setLandingGameID(std::optional<uint32_t> gameID,
                                            const std::optional<std::string>& region) {
  landingGameID_ = gameID;
  landingGameRegion_ = region;
  auto files = stream().managerFile();
  // Memory is already updated at this point, so without file storage the game still holds until it
  // is cleared.
  if (!files) return;
  RegionMap map = regionMapOf(files->loadFromRoot(kLandingGameFile)).value_or(RegionMap{});
  if (region && gameID) {
    map[*region] = *gameID;
  } else if (region) {
    map.erase(*region);
  }
  ArchiveValue::Dictionary dictionary;
  for (const auto& [r, id] : map) dictionary[r] = ArchiveValue(static_cast<uint64_t>(id));
  files->writeToRoot(kLandingGameFile, archived(ArchiveValue(std::move(dictionary))));
}

void KWLandingViewManager::registerGameDetailIDForLanding(uint32_t gameID, const std::string& region) {
  setLandingGameID(gameID, region);
}

// Clears memory only; the next `landingGameID` can read the game back from the root file.
void KWLandingViewManager::clearLandingGame() {
  landingGameID_.reset();
  landingGameRegion_.reset();
}

void KWLandingViewManager::didLaunchMessenger(Application*) {
  // For a session that isn't a user's the block is kept, to run at a later launch of the
  // messenger.
  if (!landingBlock_ || stream().sessionType() != KWSessionTypeUser) return;
  auto block = std::move(landingBlock_);
  // The member is emptied before the call, so the block runs once even if it leads back here, and
  // a new block set while it runs isn't lost.
  landingBlock_ = nullptr;
  block();
}

void KWLandingViewManager::willLogout() {
  KWManager::willLogout();
  // A logout during sign-in keeps the block for the user about to arrive; any other logout drops
  // it, so it can't run for the next user.
  if (!stream().isSigningIn()) landingBlock_ = nullptr;
}

bool KWLandingViewManager::appLaunchHandleAppDidFinishLaunchingWithOptions(const nlohmann::json&) {
  shouldShowAccountAlert_ = true;
  // Ties the reminder to the user present at launch; if someone else has signed in by the time it
  // is due, it isn't shown.
  accountAlertUser_ = stream().currentUserID();
  return true;
}

void KWLandingViewManager::showAccountAlertIfNeeded() {
  if (!shouldShowAccountAlert_) return;
  // Cleared before the other conditions are tested, so each launch allows one attempt, even if
  // that attempt shows nothing.
  shouldShowAccountAlert_ = false;
  if (stream().sessionType() != KWSessionTypeUser || stream().currentUserID() != accountAlertUser_) return;
  const auto quota = currentUserAccountQuota();
  if (!quota || *quota == 0) return;
  auto files = stream().managerFile();
  if (!files) return;
  if (auto shown = unarchive(files->loadFromUserDisk(kAccountReminderFile))) {
    if (const auto* date = shown->as<platform::WallTime>()) {
      // For a date two hours ahead the age is -7200 seconds, which is below the interval.
      const double age = std::chrono::duration<double>(platform::clock().now() - *date).count();
      // A date in the future (the clock was set back) also waits.
      if (age < kAccountReminderInterval) return;
    }
  }
  auto alert = KWAlertViewController::alertWithMessage(localizedPhrase("ky_account_setup_reminder"));
  // The alert's button holds the manager weakly, so a tap after the manager is gone does nothing.
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak] {
    if (auto self = weak.lock()) self->navigateToSetUsernamePassword();
  });
  alert->addCancelButtonOnTap([] {});
  KWFrontMostPresenter::present(alert, kwFrontMostOf(navigator_.get()));
  // Stored when the alert is put up, not on a tap, so OK and Cancel start the same wait.
  files->writeToUserDisk(kAccountReminderFile, archived(ArchiveValue(platform::clock().now())));
}

std::vector<uint32_t> KWLandingViewManager::gameIDArr() {
  return {};
}

// Adds what is left for the user name and the password: 1 and 0 give 1, and the reminder may show.
// Zero means nothing is left to set, nullopt that no user is known; the reminder treats both as no
// reason to show.
std::optional<int64_t> KWLandingViewManager::currentUserAccountQuota() {
  const auto& users = stream().manager<KWUserManager>();
  if (!users || stream().currentUserID() == 0) return std::nullopt;
  MoxUser user = users->currentMoxUser();
  if (!user) return std::nullopt;
  return int64_t(user.usernameQuotaValue()) + int64_t(user.passwordQuotaValue());
}

void KWLandingViewManager::navigateToSetUsernamePassword() {
  auto navigator = navigator_.get();
  if (!navigator) return;
  // The push ends by itself: once the step's screen has appeared, or with
  // the nil-result error when the user has no quota left.
  navigator->navigateToRoute(kKWSetUsernamePasswordRoute.path, nlohmann::json::object())
      .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
      .detach();
}

std::optional<platform::URL> KWLandingViewManager::landingViewURLForCurrentEnv() const {
  return KWContentHost::urlForPath(
      KWContentHost::envPath(KWContentHost::landingConfigUseTest(), "landing_tab/landing.json"));
}

rx::Signal<KWLandingViewConfig> KWLandingViewManager::requestLandingViewConfig() {
  auto url = landingViewURLForCurrentEnv();
  auto service = stream().webService();
  if (!url || !service) return rx::Signal<KWLandingViewConfig>::error(KWErrorUtility::nilParamError());
  // Held weakly so that a pending reply doesn't keep the web service alive through this closure.
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestGETJSONWithURL(*url, nlohmann::json::object())
      .flattenMap([weakService](const nlohmann::json& body) -> rx::Signal<KWLandingViewConfig> {
        auto config = KWLandingViewConfig::fromJSON(body);
        if (!config) {
          const auto error = KWErrorUtility::wrongResultError();
          // The service's handler hears of a body that can't be mapped, and the subscriber gets
          // the same error even if the service has gone.
          if (auto s = weakService.lock()) s->handleError(error);
          return rx::Signal<KWLandingViewConfig>::error(error);
        }
        return rx::Signal<KWLandingViewConfig>::just(std::move(*config));
      });
}

}  // namespace tolvan
