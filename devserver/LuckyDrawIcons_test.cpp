#include <gtest/gtest.h>

#include <string>

#include "devserver/LuckyDrawService.h"

namespace devserver {
namespace {

// The icons the lucky-draw configuration names (categories, and the prizes
// beside them) are found; anything else under their folder is not.
TEST(LuckyDrawIconsTest, EachCategoryHasAPictureAndOtherNamesAreNotFound) {
  for (const char* path :
       {"/zub/luckydraw/1.png", "/zub/luckydraw/705.png", "/zub/luckydraw/prize/705.png"}) {
    auto png = LuckyDrawService::iconForPath(path);
    ASSERT_TRUE(png) << path;
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
    EXPECT_EQ((*png)[25], 6) << "RGBA, so the star shows on every slice colour";
  }
  for (const char* path : {"/zub/luckydraw/x.png", "/zub/luckydraw/1.jpg", "/zub/luckydraw/.png",
                           "/zub/luckydraw/-3.png", "/zub/luckydraw/99999999999999999999.png",
                           "/zub/luckydraw/1/2.png", "/zub/luckydraw/prize/x.png", "/zub/other/1.png"})
    EXPECT_FALSE(LuckyDrawService::iconForPath(path)) << path;
}

}  // namespace
}  // namespace devserver
