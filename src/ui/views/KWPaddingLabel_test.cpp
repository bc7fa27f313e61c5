// The padded label: its sizes grow by the padding and the text is drawn
// inside it.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWPaddingLabel.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWPaddingLabelTest : public testing::UITest {};

TEST_F(KWPaddingLabelTest, SizesGrowByThePaddingAndTextStaysInside) {
  KWPaddingLabel label(Rect{0, 0, 100, 40});
  EXPECT_EQ(label.padding(), (platform::ui::EdgeInsets{3.5, 4.5, 4, 4.5}));
  label.setText("Hi");
  platform::ui::Label plain;
  plain.setText("Hi");
  const auto bare = plain.intrinsicContentSize();
  // The default padding adds 4.5 + 4.5 = 9 to the width and 3.5 + 4 = 7.5 to the height.
  EXPECT_DOUBLE_EQ(label.intrinsicContentSize().width, bare.width + 9);
  EXPECT_DOUBLE_EQ(label.intrinsicContentSize().height, bare.height + 7.5);
  // A width of 0 means unbounded: sizeThatFits measures the text without narrowing it first, yet
  // still adds the padding to the result.
  EXPECT_DOUBLE_EQ(label.sizeThatFits({0, 0}).width, bare.width + 9);

  // Padding on the left alone leaves a 40-point strip beside a 60-point text area, so text drawn
  // at the view's edge would show up in the strip.
  KWPaddingLabel wide(platform::ui::EdgeInsets{0, 40, 0, 0});
  wide.setFrame({0, 0, 100, 30});
  wide.setTextColor(platform::ui::Color::black());
  wide.setBackgroundColor(platform::ui::Color::whiteColor());
  wide.setText("MMMM");
  EXPECT_EQ(wide.paddedTextRect(), (Rect{40, 0, 60, 30}));
  auto image = platform::ui::ViewRenderer::render(wide, 1);
  ASSERT_TRUE(image);
  // Nothing drawn in the left padding, ink right of it.
  bool inkInPadding = false, inkInText = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) {
      // With black text on white, a red value under 0.5 counts as ink; pale antialiased edge
      // pixels do not.
      const bool ink = image->colorAt(x, y).r < 0.5;
      if (x < 40)
        inkInPadding |= ink;
      else
        inkInText |= ink;
    }
  }
  EXPECT_FALSE(inkInPadding);
  EXPECT_TRUE(inkInText);
}

}  // namespace
}  // namespace tolvan
