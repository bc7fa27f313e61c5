/*
 * Keeps the server's region in a root file: construction restores it, and setServerRegion updates
 * memory first, then the file. Without a file manager the region lives in memory only.
 */
#include "app/core/placeholders/KWRegionManager.h"

#include "util/KWFileManager.h"

namespace tolvan {
namespace {

// A region code is a few ASCII letters; anything else in the file is ignored.
bool isRegionCode(const std::string& text) {
  // TW passes; an empty text, one of nine letters, or one with a hyphen or trailing newline does
  // not.
  if (text.empty() || text.size() > 8) return false;
  for (char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace

KWRegionManager::KWRegionManager(KWClientStream& stream, std::shared_ptr<KWFileManager> fileManager)
    : stream_(stream), fileManager_(std::move(fileManager)) {
  (void)stream_;
  if (!fileManager_) return;
  if (auto data = fileManager_->loadFromRoot(kServerRegionFile)) {
    std::string text(data->begin(), data->end());
    if (isRegionCode(text)) serverRegion_ = std::move(text);
  }
}

void KWRegionManager::setServerRegion(std::optional<std::string> region) {
  serverRegion_ = std::move(region);
  if (!fileManager_) return;
  if (serverRegion_) {
    fileManager_->writeToRoot(kServerRegionFile,
                              platform::Bytes(serverRegion_->begin(), serverRegion_->end()));
  } else {
    // Deleting the file keeps a cleared region from returning at the next construction.
    fileManager_->deleteRoot(kServerRegionFile);
  }
}

}  // namespace tolvan
