#pragma once
// The thumbnails the library made last, kept in memory as the phone's
// caching image manager keeps them: a grid that reloads hands its cells
// other assets, and each would otherwise show a blank square until its
// picture is read and scaled again on the library's queue. An entry is one
// version of one file at one target (a changed file is another key, so a
// picture is never served stale); the least recently used go first once
// the entries' pixels pass the byte budget. Safe to use from any thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/webimage/ImageMemoryCache.h"

namespace platform::photos {

struct PhotoLibraryAsset;

class PhotoThumbnailCache {
 public:
  // About sixty 256-pixel thumbnails: a few screens of a three-column grid.
  static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;
  // Only thumbnail-sized pictures are kept; screen-sized ones are read once.
  static constexpr double kMaxSide = 512;

  explicit PhotoThumbnailCache(size_t maxBytes = kDefaultMaxBytes) : pictures_(maxBytes) {}

  // Whether a picture of `targetPixels` is one the cache keeps at all.
  static bool keeps(double targetWidth, double targetHeight);
  std::shared_ptr<ui::Image> find(const PhotoLibraryAsset& asset, double targetWidth, double targetHeight,
                                  bool fill);
  void insert(const PhotoLibraryAsset& asset, double targetWidth, double targetHeight, bool fill,
              std::shared_ptr<ui::Image> image);
  void clear();
  size_t bytes() const;

 private:
  static std::string keyOf(const PhotoLibraryAsset& asset, double targetWidth, double targetHeight,
                           bool fill);

  webimage::ImageMemoryCache pictures_;
};

}  // namespace platform::photos
