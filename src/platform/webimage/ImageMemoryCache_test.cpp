// The memory cache of decoded pictures: the total cost stays under its limit
// by dropping the least recently used pictures.
#include "platform/webimage/ImageMemoryCache.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"

namespace platform::webimage {
namespace {

std::shared_ptr<ui::Image> memoryCacheTestPicture(int side) {
  return std::make_shared<ui::Image>(side, side, 2);
}

TEST(ImageMemoryCacheTest, TheTotalCostStaysUnderTheLimitDroppingTheLeastRecentlyUsed) {
  // Room for two 10 x 10 pictures (400 bytes each).
  ImageMemoryCache cache(800);
  cache.store(memoryCacheTestPicture(10), "a");
  cache.store(memoryCacheTestPicture(10), "b");
  EXPECT_EQ(cache.cost(), 800u);
  ASSERT_TRUE(cache.image("a"));  // a is now the more recent
  cache.store(memoryCacheTestPicture(10), "c");
  EXPECT_TRUE(cache.image("a"));
  EXPECT_FALSE(cache.image("b"));
  EXPECT_TRUE(cache.image("c"));
  EXPECT_EQ(cache.cost(), 800u);

  // Replacing a key counts it once; a picture bigger than the limit stays
  // alone; a null picture removes the key.
  cache.store(memoryCacheTestPicture(10), "c");
  EXPECT_EQ(cache.count(), 2u);
  cache.store(memoryCacheTestPicture(20), "big");
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_TRUE(cache.image("big"));
  cache.store(nullptr, "big");
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.cost(), 0u);
}

TEST(ImageMemoryCacheTest, APictureStillShownIsFoundAfterItLeftTheBudget) {
  ImageMemoryCache cache(800);
  auto shown = memoryCacheTestPicture(10);
  cache.store(shown, "shown");
  cache.store(memoryCacheTestPicture(10), "b");
  cache.store(memoryCacheTestPicture(10), "c");  // "shown" left the budget
  EXPECT_EQ(cache.cost(), 800u);
  // Found while a view holds it, and the most recent again: "b", which
  // nothing holds, made room and is gone.
  EXPECT_EQ(cache.image("shown"), shown);
  EXPECT_EQ(cache.cost(), 800u);
  EXPECT_FALSE(cache.image("b"));
  EXPECT_TRUE(cache.image("c"));

  // Removed by name, a picture is not found even while held; one let go by
  // its last holder is not found either.
  cache.remove("shown");
  EXPECT_FALSE(cache.image("shown"));
  auto held = memoryCacheTestPicture(10);
  cache.store(held, "held");
  cache.store(memoryCacheTestPicture(10), "d");
  cache.store(memoryCacheTestPicture(10), "e");
  held.reset();
  EXPECT_FALSE(cache.image("held"));
}

}  // namespace
}  // namespace platform::webimage
