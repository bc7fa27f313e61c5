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

// Digits come from the text face like letters do, with its advance and in
// the text's colour: a colour emoji font (which has digits too, for keycaps)
// answers only for what the text face lacks.
TEST_F(PangoTextMeasurerTest, DigitsAndLettersAreMeasuredAndDrawnInTheTextFace) {
  AttributedString s = text("Game 0, 8 pm, 99");
  std::vector<double> adv;
  measurer_.advances(s, {0, s.length()}, adv);
  ASSERT_EQ(adv.size(), s.length());
  // Helvetica's digits are 0.556 em wide, its "m" 0.833 em.
  for (std::size_t i : {5u, 8u, 14u, 15u}) EXPECT_NEAR(adv[i], 0.556 * 15, 0.3) << i;
  EXPECT_NEAR(adv[2], 0.833 * 15, 0.3);

  TextAttributes a;
  a.font = Font::named("HelveticaNeue", 15);
  a.foregroundColor = Color::rgba(0.9, 0.1, 0.1);
  TextLayout layout(AttributedString("Game 0, 8 pm, 99", a), {}, measurer_);
  ImageContext context({200, 40}, 2);
  drawTextLayout(context.cairo(), layout, {4, 4});
  auto image = context.image();
  int ink = 0, otherColour = 0;
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      const auto p = image->pixelAt(x, y);
      if (p.a < 128) continue;
      ++ink;
      if (p.g > 90 || p.b > 90 || p.r < 120) ++otherColour;
    }
  }
  EXPECT_GT(ink, 300);
  EXPECT_EQ(otherColour, 0);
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
