/*
 * Serves the region pair from memory and fills it on demand from files or session settings. A
 * getter goes through regions, which calls loadMigrating and then loadFromFiles; the setters merge
 * into the cached pair and save it. A pair found in an older place is returned at once, while
 * write saves it on the file queue and clears that place after a successful read-back.
 */
#include "hub/KWRegionManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWRegionCodes.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

KWLogSource logSource(const KWRegionManager* self) {
  return KWLogSource::instance("KWRegionManager", self);
}

std::optional<std::string> regionIn(const nlohmann::json& settings, const char* key) {
  auto found = settings.find(key);
  if (found == settings.end() || !found->is_string()) return std::nullopt;
  auto code = found->get<std::string>();
  if (!isRegionCode(code)) return std::nullopt;
  return code;
}

}  // namespace

KWRegionManager::KWRegionManager(KWClientStream& stream, std::shared_ptr<KWFileManager> fileManager)
    : stream_(stream), fileManager_(std::move(fileManager)) {}

std::optional<KWRegions> KWRegionManager::regions() {
  // A failed load leaves the cache empty, so the next call tries again, by then with the settings
  // alone.
  if (!regions_) regions_ = loadMigrating();
  return regions_;
}

std::optional<std::string> KWRegionManager::serverRegion() {
  auto pair = regions();
  return pair ? pair->serverRegion : std::nullopt;
}

std::optional<std::string> KWRegionManager::userRegion() {
  auto pair = regions();
  return pair ? pair->userRegion : std::nullopt;
}

void KWRegionManager::setRegions(const KWRegions& regions) {
  regions_ = regions;
  write(regions, {});
}

bool KWRegionManager::setServerRegion(const std::string& region) {
  if (!isRegionCode(region)) {
    KWLog::KWLogInfoSelf(logSource(this), "setServerRegion:", KWLogLevelWarning, "Refused region %@", region);
    return false;
  }
  // Going through regions() loads a stored pair first, so setting one half cannot drop a
  // remembered other half.
  setRegions(regions().value_or(KWRegions{}).withServerRegion(region));
  return true;
}

bool KWRegionManager::setUserRegion(const std::string& region) {
  if (!isRegionCode(region)) {
    KWLog::KWLogInfoSelf(logSource(this), "setUserRegion:", KWLogLevelWarning, "Refused region %@", region);
    return false;
  }
  setRegions(regions().value_or(KWRegions{}).withUserRegion(region));
  return true;
}

std::optional<KWRegions> KWRegionManager::loadFromFiles() {
  if (auto data = fileManager_->loadFromFullPath(KWSharedCacheLocations::regionsPath()))
    if (auto pair = KWRegions::fromArchivedData(*data)) return pair;

  auto weak = platform::weakSelf(this);
  if (auto data = fileManager_->loadFromRoot(kLegacyRegionsFile)) {
    if (auto pair = KWRegions::fromArchivedData(*data)) {
      write(*pair, [weak] {
        if (auto self = weak.lock()) self->fileManager_->deleteRoot(kLegacyRegionsFile);
      });
      return pair;
    }
  }
  if (auto data = fileManager_->loadFromRoot(kLegacyServerRegionFile)) {
    // The whole file is the code, without trimming: "MY" is accepted, but "MY" followed by a
    // newline fails and the search goes on.
    const std::string code(data->begin(), data->end());
    if (isRegionCode(code)) {
      KWRegions pair{code, std::nullopt};
      write(pair, [weak] {
        if (auto self = weak.lock()) self->fileManager_->deleteRoot(kLegacyServerRegionFile);
      });
      return pair;
    }
  }
  return std::nullopt;
}

std::optional<KWRegions> KWRegionManager::loadMigrating() {
  if (!fileManager_) return std::nullopt;
  if (!filesRead_) {
    if (auto pair = loadFromFiles()) return pair;
    // Set just on a miss, since a pair that was found is cached by regions() and this code is not
    // reached again.
    filesRead_ = true;
  }
  if (!legacy_.read) return std::nullopt;
  auto weak = platform::weakSelf(this);
  const nlohmann::json settings = legacy_.read();
  if (!settings.is_object()) return std::nullopt;
  // The halves are checked separately, so SG with an unknown user code still gives a pair with SG
  // and no user region.
  KWRegions pair{regionIn(settings, kLegacyServerRegionKey), regionIn(settings, kLegacyUserRegionKey)};
  if (!pair.serverRegion && !pair.userRegion) return std::nullopt;
  // Taken before the write is queued: the session may have changed by the time the keys are
  // removed.
  const uint64_t userID = stream_.currentUserID();
  write(pair, [weak, userID] {
    auto self = weak.lock();
    if (self && self->legacy_.remove)
      self->legacy_.remove(userID, {kLegacyServerRegionKey, kLegacyUserRegionKey});
  });
  return pair;
}

void KWRegionManager::write(const KWRegions& regions, std::function<void()> written) {
  if (!fileManager_) return;
  const auto path = KWSharedCacheLocations::regionsPath();
  auto data = regions.archivedData();
  // Returning here also skips the callback, so an older place keeps its data when the pair cannot
  // be archived.
  if (data.empty()) return;
  KWFileManager::Completion check;
  if (written) {
    // The bytes are copied into the check because the write below still needs them.
    check = [path, data, written = std::move(written)] {
      // On the write queue, right after the write: the older place goes only
      // when the new file really holds the pair.
      auto back = platform::readFile(path);
      if (!back || *back != data) return;
      // Back to the main loop, where the callbacks may use the manager.
      platform::dispatchMain(written);
    };
  }
  fileManager_->writeToFullPath(path, platform::Bytes(data.begin(), data.end()), std::move(check));
}

}  // namespace tolvan
