// Design lengths on the fixed phones.
#include "ui/views/KWScale.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::ui::ScreenMetrics;

class KWScaleTest : public testing::UITest {
 protected:
  // Replaces the metrics of the shared main screen, which KWScale reads afresh on each call.
  void phone(double w, double h, double scale = 2) {
    platform::ui::Screen::main().setMetrics(ScreenMetrics{{w, h}, scale, {}, 20});
  }
};

TEST_F(KWScaleTest, ScreenTypes) {
  struct Case {
    double w, h;
    int type;
  };
  // The last case is a phone on its side: its shorter side, 375, still counts as the width, so the
  // type is 2.
  for (const auto& c :
       {Case{320, 480, 0}, Case{320, 568, 1}, Case{375, 667, 2}, Case{414, 896, 2}, Case{667, 375, 2}}) {
    phone(c.w, c.h);
    EXPECT_EQ(KWScale::screenType(), c.type) << c.w << "x" << c.h;
  }
  phone(667, 375);
  EXPECT_EQ(KWScale::screenWidth(), 375);
  EXPECT_EQ(KWScale::screenHeight(), 667);
}

TEST_F(KWScaleTest, RoundsDownToHalfPointsOrPixels) {
  phone(414, 896);
  EXPECT_EQ(KWScale::scaleCGFloatWidth375(10), 11);
  // 100 becomes 110.4 and drops to 110, as the next half point is not reached.
  EXPECT_EQ(KWScale::scaleCGSize375({10, 100}), (platform::ui::Size{11, 110}));
  EXPECT_EQ(KWScale::scaleCGFloatWidth(10), 12.5);  // 12.94
  phone(375, 667, 3);
  // At three pixels per point, 10.5 is 31.5 pixels, floored to 31, which is 10 and a third points.
  EXPECT_EQ(KWScale::scaledHeightForDesign667(10.5), 10 + 1.0 / 3);
  EXPECT_EQ(KWScale::scaleCGFloatHeight(100), 117);  // 117.43
}

}  // namespace
}  // namespace tolvan
