#include "platform/photos/PhotoThumbnailCache.h"

#include <algorithm>
#include <cmath>

#include "platform/photos/PhotoFetchResult.h"
#include "platform/ui/Image.h"

namespace platform::photos {

bool PhotoThumbnailCache::keeps(double targetWidth, double targetHeight) {
  return targetWidth > 0 && targetHeight > 0 && targetWidth <= kMaxSide && targetHeight <= kMaxSide;
}

std::string PhotoThumbnailCache::keyOf(const PhotoLibraryAsset& asset, double targetWidth,
                                       double targetHeight, bool fill) {
  // The identifier is the index's own (never a path); the file's version
  // makes an edited or replaced picture a new entry.
  return asset.identifier + '|' + std::to_string(asset.modifiedNanos) + '|' + std::to_string(asset.fileSize) +
         '|' + std::to_string(std::lround(targetWidth)) + 'x' + std::to_string(std::lround(targetHeight)) +
         (fill ? "|fill" : "|fit");
}

std::shared_ptr<ui::Image> PhotoThumbnailCache::find(const PhotoLibraryAsset& asset, double targetWidth,
                                                     double targetHeight, bool fill) {
  if (!keeps(targetWidth, targetHeight)) return nullptr;
  const auto key = keyOf(asset, targetWidth, targetHeight, fill);
  std::lock_guard lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it);
  return it->image;
}

void PhotoThumbnailCache::insert(const PhotoLibraryAsset& asset, double targetWidth, double targetHeight,
                                 bool fill, std::shared_ptr<ui::Image> image) {
  if (!image || !keeps(targetWidth, targetHeight)) return;
  const size_t size = size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4;
  if (size > maxBytes_) return;
  auto key = keyOf(asset, targetWidth, targetHeight, fill);
  std::lock_guard lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it != entries_.end()) {
    bytes_ -= it->bytes;
    entries_.erase(it);
  }
  entries_.push_front({std::move(key), std::move(image), size});
  bytes_ += size;
  while (bytes_ > maxBytes_ && !entries_.empty()) {
    bytes_ -= entries_.back().bytes;
    entries_.pop_back();
  }
}

void PhotoThumbnailCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  bytes_ = 0;
}

size_t PhotoThumbnailCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace platform::photos
