// The pango measurer with the installed fonts: plausible sizes, fallback
// fonts for CJK and emoji, and drawing that puts ink where layout measured.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/PangoTextMeasurer.h"
#include "platform/ui/TextDrawing.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
namespace {

class PangoTextMeasurerTest : public platform::testing::PlatformTest {
 protected:
  static AttributedString text(std::string_view s, double size = 15) {
    TextAttributes a;
    a.font = Font::named("HelveticaNeue", size);
    return AttributedString(s, a);
  }
  PangoTextMeasurer measurer_;
};

TEST_F(PangoTextMeasurerTest, HelveticaSizesAreThoseOfAMetricCompatibleFont) {
  FontMetrics m = measurer_.metrics(Font::named("HelveticaNeue", 15));
  EXPECT_GT(m.ascent, 10);
  EXPECT_LT(m.ascent, 16);
  EXPECT_GT(m.descent, 2);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent);
  EXPECT_LT(m.lineHeight, 22);

  // Helvetica's "Hello" at 15 points is about 34 points wide.
  TextLayout hello(text("Hello"), {}, measurer_);
  EXPECT_NEAR(hello.size().width, 34.2, 2.0);
  // Bold is wider; a larger size scales.
  AttributedString bold("Hello", [] {
    TextAttributes a;
    a.font = Font::named("HelveticaNeue-Bold", 15);
    return a;
  }());
  EXPECT_GT(TextLayout(bold, {}, measurer_).size().width, hello.size().width);
  EXPECT_NEAR(TextLayout(text("Hello", 30), {}, measurer_).size().width, 2 * hello.size().width, 0.5);
}

TEST_F(PangoTextMeasurerTest, FallbackFontsMeasureCjkAndEmoji) {
  std::vector<double> adv;
  AttributedString s = text("中👍🏽a");
  measurer_.advances(s, {0, s.length()}, adv);
  ASSERT_EQ(adv.size(), 6u);
  EXPECT_NEAR(adv[0], 15, 1.5);  // a full-width ideograph
  EXPECT_GT(adv[1], 10);         // the emoji with its modifier is one character
  EXPECT_EQ(adv[2] + adv[3] + adv[4], 0);
  EXPECT_GT(adv[5], 5);
}

TEST_F(PangoTextMeasurerTest, DrawnInkStaysInsideTheMeasuredBox) {
  TextContainer c;
  c.width = 120;
  TextAttributes a;
  a.font = Font::named("HelveticaNeue", 15);
  a.foregroundColor = Color::black();
  TextLayout layout(AttributedString("Wrapped text on a few lines 中文", a), c, measurer_);
  ASSERT_GE(layout.lines().size(), 2u);
  ImageContext context({200, 100}, 2);
  drawTextLayout(context.cairo(), layout, {10, 10});
  auto image = context.image();
  int inkInside = 0, inkOutside = 0;
  Rect box(10 - 1, 10 - 1, layout.size().width + 2, layout.size().height + 2);
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      if (image->pixelAt(x, y).a < 64) continue;
      (box.contains({x / 2.0, y / 2.0}) ? inkInside : inkOutside)++;
    }
  }
  EXPECT_GT(inkInside, 200);
  EXPECT_EQ(inkOutside, 0);
}

}  // namespace
}  // namespace platform::ui
