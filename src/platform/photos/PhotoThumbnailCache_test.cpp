#include "platform/photos/PhotoThumbnailCache.h"

#include <gtest/gtest.h>

#include "platform/photos/PhotoFetchResult.h"
#include "platform/ui/Image.h"

namespace platform::photos {
namespace {

PhotoLibraryAsset assetNamed(const std::string& id, int64_t version = 1) {
  PhotoLibraryAsset a;
  a.identifier = id;
  a.modifiedNanos = version;
  a.fileSize = 100;
  return a;
}

std::shared_ptr<ui::Image> picture(int side) {
  return ui::Image::solid(ui::Color::red(), {double(side), double(side)});
}

TEST(PhotoThumbnailCacheTest, KeepsThumbnailsPerFileVersionAndTargetAndDropsTheLeastRecentlyUsed) {
  // Room for two 64 x 64 pictures (16 KiB each).
  PhotoThumbnailCache cache(2 * 64 * 64 * 4);
  const auto a = assetNamed("a"), b = assetNamed("b"), c = assetNamed("c");
  auto pa = picture(64);
  cache.insert(a, 256, 256, true, pa);
  cache.insert(b, 256, 256, true, picture(64));
  EXPECT_EQ(cache.find(a, 256, 256, true), pa);
  // Another target, another fill or another version of the file is no hit.
  EXPECT_FALSE(cache.find(a, 128, 128, true));
  EXPECT_FALSE(cache.find(a, 256, 256, false));
  EXPECT_FALSE(cache.find(assetNamed("a", 2), 256, 256, true));
  // a was used last: c pushes b out.
  cache.insert(c, 256, 256, true, picture(64));
  EXPECT_TRUE(cache.find(a, 256, 256, true));
  EXPECT_FALSE(cache.find(b, 256, 256, true));
  EXPECT_TRUE(cache.find(c, 256, 256, true));
  EXPECT_EQ(cache.bytes(), 2u * 64 * 64 * 4);
  // Screen-sized pictures, none at all and ones past the budget are not kept.
  cache.insert(b, 1334, 1334, true, picture(8));
  cache.insert(b, 256, 256, true, nullptr);
  cache.insert(b, 256, 256, true, picture(256));
  EXPECT_FALSE(cache.find(b, 1334, 1334, true));
  EXPECT_FALSE(cache.find(b, 256, 256, true));
  cache.clear();
  EXPECT_FALSE(cache.find(a, 256, 256, true));
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace platform::photos
