// The lucky draw's theme area in both types, and its export for the script
// UI runtime (colours and texts only).
#include "luckydraw/views/KWThemeLuckyDraw.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/theme/KWAppTheme.h"

namespace tolvan {
namespace {

TEST(KWThemeLuckyDrawTest, SpinnerBordersOfBothTypesAndAnExportWithoutNumbers) {
  const std::vector<std::shared_ptr<const KWThemeModuleMaker>> registered = {
      std::make_shared<KWThemeModuleMakerOf<KWThemeLuckyDraw>>()};
  KWAppTheme light(1, registered), dark(0, registered);
  EXPECT_EQ(light.module<KWThemeLuckyDraw>()->spinnerSliceOuterBorder(), 10);
  EXPECT_EQ(light.module<KWThemeLuckyDraw>()->spinnerInnerBorder(), 3);
  EXPECT_EQ(light.module<KWThemeLuckyDraw>()->spinnerOuterBorder(), 1);
  EXPECT_EQ(dark.module<KWThemeLuckyDraw>()->spinnerSliceOuterBorder(), 8);
  EXPECT_EQ(dark.module<KWThemeLuckyDraw>()->spinnerInnerBorder(), 6);
  EXPECT_EQ(dark.module<KWThemeLuckyDraw>()->spinnerOuterBorder(), 2);
  const auto json = light.JSON();
  ASSERT_TRUE(json.contains("luckyDraw"));
  EXPECT_FALSE(json["luckyDraw"].contains("spinnerInnerBorder"));
  EXPECT_TRUE(json["luckyDraw"].contains("colorBG"));
}

}  // namespace
}  // namespace tolvan
