/*
 * Checks sizes and truncation against a measurer with fixed metrics, so that each expected number
 * follows from the character count and the font size.
 */
#include "util/ui/TextMeasuring.h"

#include <gtest/gtest.h>

#include "platform/ui/FixedMetricTextMeasurer.h"

namespace tolvan {
namespace {

using platform::ui::Font;
using platform::ui::Size;

class TextMeasuringTest : public ::testing::Test {
 protected:
  // Every character is 5 points wide and a line 10 points high.
  platform::ui::ScopedTextMeasurer measurer{std::make_shared<platform::ui::FixedMetricTextMeasurer>()};
  Font font = Font::systemFont(10);
};

TEST_F(TextMeasuringTest, SizesAreRoundedUpAndLimited) {
  EXPECT_EQ(rectSizeWithFont("Hello", font), (Size{25, 10}));
  EXPECT_EQ(rectSizeWithFont("Hello", font, {100, 100}), (Size{25, 10}));
  // The whole text would be 55 wide. Each of the two lines holds five characters, and the space at
  // the break adds no width.
  EXPECT_EQ(rectSizeWithFont("Hello world", font, {30, 100}), (Size{25, 20}));  // wraps at the space
  EXPECT_EQ(rectSizeWithFont("Hello world", font, {30, 15}), (Size{25, 15}));
  EXPECT_EQ(rectSizeWithFont("Hi", Font::systemFont(9)), (Size{9, 9}));
  EXPECT_EQ(rectSizeWithFont("Hi", Font::systemFont(9), {100, 100}), (Size{9, 9}));
  // Two characters of 4.75 make 9.5, which rounds up to 10, as does the line height of 9.5.
  EXPECT_EQ(rectSizeWithFont("Hi", Font::systemFont(9.5), {100, 100}), (Size{10, 10}));
}

TEST_F(TextMeasuringTest, TruncationTable) {
  // Three emoji linked by zero-width joiners form a single character, measured as 5 points like a
  // letter.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  struct Case {
    std::string text;
    double width;
    std::string expected;
  };
  // At 24 the ellipsis takes 5 and leaves 19, enough for three letters (15) but not four (20).
  const Case cases[] = {
      {"Hello", 25, "Hello"},
      {"Hello", 24, "Hel\u2026"},
      {"ab" + family + "cd", 20, "ab" + family + "\u2026"},
      {"ab" + family + "cd", 19, "ab\u2026"},  // the emoji goes whole
      {"Hello", 3, "\u2026"},                  // narrower than the ellipsis
      {"", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stringByTruncatingToWidth(c.text, c.width, font), c.expected) << c.text;
}

}  // namespace
}  // namespace tolvan
