// The emoticon pictures' memory cache: the total cost stays under its limit
// by dropping the least recently used pictures, and the emoticon manager's
// cache has the 10,240,000 limit.
#include "input/KWEmoticonImageCache.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"

namespace tolvan {
namespace {

std::shared_ptr<platform::ui::Image> kwEmoticonCacheTestPicture(int side) {
  return std::make_shared<platform::ui::Image>(side, side, 2);
}

TEST(KWEmoticonImageCacheTest, TheTotalCostStaysUnderTheLimitDroppingTheLeastRecentlyUsed) {
  EXPECT_EQ(KWEmoticonImageCache().totalCostLimit(), 10'240'000u);
  // Room for two 10 x 10 pictures (400 bytes each).
  KWEmoticonImageCache cache(800);
  cache.setObject("a", kwEmoticonCacheTestPicture(10));
  cache.setObject("b", kwEmoticonCacheTestPicture(10));
  EXPECT_EQ(cache.totalCost(), 800u);
  ASSERT_TRUE(cache.objectForKey("a"));  // a is now the more recent
  cache.setObject("c", kwEmoticonCacheTestPicture(10));
  EXPECT_TRUE(cache.objectForKey("a"));
  EXPECT_FALSE(cache.objectForKey("b"));
  EXPECT_TRUE(cache.objectForKey("c"));
  EXPECT_EQ(cache.totalCost(), 800u);

  // Replacing a key counts it once; a picture bigger than the limit stays
  // alone; a null picture removes the key.
  cache.setObject("c", kwEmoticonCacheTestPicture(10));
  EXPECT_EQ(cache.count(), 2u);
  cache.setObject("big", kwEmoticonCacheTestPicture(20));
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_TRUE(cache.objectForKey("big"));
  cache.setObject("big", nullptr);
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.totalCost(), 0u);
}

}  // namespace
}  // namespace tolvan
