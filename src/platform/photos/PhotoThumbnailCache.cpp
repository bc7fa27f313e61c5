#include "platform/photos/PhotoThumbnailCache.h"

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
  return pictures_.image(keyOf(asset, targetWidth, targetHeight, fill));
}

void PhotoThumbnailCache::insert(const PhotoLibraryAsset& asset, double targetWidth, double targetHeight,
                                 bool fill, std::shared_ptr<ui::Image> image) {
  // A picture over the whole budget is not kept (the memory cache would keep
  // it alone, emptying the grid's thumbnails for it).
  if (!image || !keeps(targetWidth, targetHeight) ||
      webimage::ImageMemoryCache::costOf(*image) > pictures_.costLimit())
    return;
  pictures_.store(image, keyOf(asset, targetWidth, targetHeight, fill));
}

void PhotoThumbnailCache::clear() {
  pictures_.clear();
}

size_t PhotoThumbnailCache::bytes() const {
  return pictures_.cost();
}

}  // namespace platform::photos
