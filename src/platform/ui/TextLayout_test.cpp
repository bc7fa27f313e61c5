// Layout with the fixed-metric font: at 10 points every character is 5 wide
// and every line 10 high, so expected frames can be worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
namespace {

// Checks line breaking, truncation, paragraph placement and point and range queries of TextLayout
// against numbers worked out from the fixed metrics. The fixture keeps the measurer installed for
// the whole test, and the layouts pick it up through the constructor that takes none. Its helpers
// build text in one font and reduce a layout to the strings its lines draw, which the wrapping
// cases compare as a table.
class TextLayoutTest : public platform::testing::PlatformTest {
 protected:
  static TextAttributes font(double size) {
    TextAttributes a;
    a.font = Font::systemFont(size);
    return a;
  }
  static AttributedString text(std::string_view s, double size = 10) {
    return AttributedString(s, font(size));
  }
  // Takes what is drawn, not the source range, so ellipses show up and so do the spaces hanging at
  // a line's end.
  static std::vector<std::string> shown(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines()) out.push_back(line.shown.string());
    return out;
  }

  ScopedTextMeasurer measurer_{std::make_shared<FixedMetricTextMeasurer>()};
};

TEST_F(TextLayoutTest, UnboundedTextIsOneLineOfItsAdvances) {
  TextLayout layout(text("Hello world"), {});
  ASSERT_EQ(layout.lines().size(), 1u);
  // 11 characters of 5 make 55.
  EXPECT_EQ(layout.size(), (Size{55, 10}));
  EXPECT_EQ(layout.lines()[0].baseline, 8);
  EXPECT_FALSE(layout.isTruncated());
  // Empty text takes no height either, not that of one empty line.
  EXPECT_EQ(TextLayout(AttributedString(), {}).size(), (Size{0, 0}));
}

// A limit of 0 means no limit, and an empty mode leaves each paragraph its own. The expected
// strings are those drawn, one per line.
struct WrapCase {
  const char* name;
  const char* text;
  double width;
  uint32_t lines;
  std::optional<LineBreakMode> mode;
  std::vector<std::string> expected;
  bool truncated;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase; failures then print the case's name instead of its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksAndTruncatesLines) {
  const WrapCase& c = GetParam();
  TextContainer container;
  container.width = c.width;
  container.maximumNumberOfLines = c.lines;
  container.lineBreakMode = c.mode;
  TextLayout layout(text(c.text), container);
  EXPECT_EQ(shown(layout), c.expected);
  EXPECT_EQ(layout.isTruncated(), c.truncated);
  // The frame leaves out trailing spaces, so "Hello " counts as 25 wide, not 30.
  for (const auto& line : layout.lines()) EXPECT_LE(line.frame.width(), c.width) << line.shown.string();
}

// Divide the width by 5 to get the characters a line holds. In MiddleOnOneLine 30 holds six: the
// ellipsis takes one, and the other five split into two at the head and three at the tail. In
// TailOnLastOfTwoLines the second line has room for eight, so seven characters of "three four"
// stay before the ellipsis. Clip reports truncation without drawing an ellipsis, and a dropped
// later paragraph marks a line that fits by itself. The lambda turns the names into test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(
        WrapCase{"WordWrapHangsTheSpace", "Hello world", 30, 0, {}, {"Hello ", "world"}, false},
        WrapCase{"LongWordBreaksByCharacter", "abcdefgh", 20, 0, {}, {"abcd", "efgh"}, false},
        WrapCase{
            "CharWrapFillsLines", "Hello world", 40, 0, LineBreakMode::CharWrap, {"Hello wo", "rld"}, false},
        WrapCase{"LineFeedsSplitParagraphs", "a\n\nb", 100, 0, {}, {"a", "", "b"}, false},
        WrapCase{"TrailingLineFeedAddsNoLine", "a\n", 100, 0, {}, {"a"}, false},
        WrapCase{"TailOnOneLine", "Hello world", 30, 1, LineBreakMode::TruncateTail, {"Hello…"}, true},
        WrapCase{"HeadOnOneLine", "Hello world", 30, 1, LineBreakMode::TruncateHead, {"…world"}, true},
        WrapCase{"MiddleOnOneLine", "abcdefghij", 30, 1, LineBreakMode::TruncateMiddle, {"ab…hij"}, true},
        WrapCase{"TailOnLastOfTwoLines",
                 "one two three four",
                 40,
                 2,
                 LineBreakMode::TruncateTail,
                 {"one two ", "three f…"},
                 true},
        WrapCase{"TailMarksALaterParagraph", "a\nb", 100, 1, LineBreakMode::TruncateTail, {"a…"}, true},
        WrapCase{"ClipCutsWithoutEllipsis", "Hello world", 30, 1, LineBreakMode::Clip, {"Hello "}, true},
        WrapCase{"FittingTextIsNotTruncated", "Hello", 30, 1, LineBreakMode::TruncateTail, {"Hello"}, false},
        WrapCase{"RoomForTheEllipsisOnly", "Hello", 5, 1, LineBreakMode::TruncateTail, {"…"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, CountsUtf16UnitsAcrossEmojiAndCjk) {
  // 👍🏽 is one character of four UTF-16 units; 中 and 文 are one unit each.
  AttributedString s = text("👍🏽中文a");
  // 4 units for the emoji and 1 for each of the other three characters.
  ASSERT_EQ(s.length(), 7u);
  TextLayout layout(s, {});
  EXPECT_EQ(layout.size().width, 20);  // four characters
  EXPECT_EQ(layout.characterIndexAt({2, 5}), 0u);
  // x 7 lies in the second character, drawn from 5 to 10; its index is 4 because the emoji before
  // it takes units 0 to 3.
  EXPECT_EQ(layout.characterIndexAt({7, 5}), 4u);
  EXPECT_EQ(layout.characterIndexAt({17, 5}), 6u);
  EXPECT_EQ(layout.characterIndexAt({21, 5}), TextRange::kNotFound);  // past the end
  EXPECT_EQ(layout.characterIndexAt({2, 11}), TextRange::kNotFound);  // below the line

  TextContainer narrow;
  narrow.width = 5;
  // Each line has room for one character, and breaking by character must not split the emoji's
  // four units.
  EXPECT_EQ(shown(TextLayout(s, narrow)), (std::vector<std::string>{"👍🏽", "中", "文", "a"}));
}

TEST_F(TextLayoutTest, ParagraphStylePlacesLines) {
  ParagraphStyle style;
  style.minimumLineHeight = 24;
  style.lineSpacing = 3;
  style.firstLineHeadIndent = 10;
  style.headIndent = 5;
  TextAttributes a = font(10);
  a.paragraphStyle = style;
  TextContainer c;
  c.width = 40;
  // The first line has 40 - 10 = 30 to fill and the text needs 45, so it breaks after "aaaa ".
  TextLayout layout(AttributedString("aaaa bbbb", a), c);
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_EQ(layout.lines()[0].frame, Rect(10, 0, 20, 24));
  EXPECT_EQ(layout.lines()[0].baseline, 22);  // extra height above the text
  // y is the first line's height plus the spacing, 24 + 3, and x is headIndent, since this line
  // continues the paragraph.
  EXPECT_EQ(layout.lines()[1].frame, Rect(5, 27, 20, 24));
  // The width is the first line's indent and text, 10 + 20; the height is 27 + 24, with no spacing
  // after the last line.
  EXPECT_EQ(layout.size(), (Size{30, 51}));
}

TEST_F(TextLayoutTest, AlignmentUsesTheContainerWidth) {
  // "abc" is 15 wide, which leaves 85 of the 100 free: centring puts half of it, 42.5, before the
  // text and right alignment all of it.
  for (auto [alignment, x] : {std::pair{TextAlignment::Left, 0.0},
                              {TextAlignment::Center, 42.5},
                              {TextAlignment::Right, 85.0},
                              {TextAlignment::Natural, 0.0}}) {
    TextAttributes a = font(10);
    a.paragraphStyle = ParagraphStyle{};
    a.paragraphStyle->alignment = alignment;
    TextContainer c;
    c.width = 100;
    TextLayout layout(AttributedString("abc", a), c);
    EXPECT_EQ(layout.lines()[0].frame.x(), x);
    EXPECT_EQ(layout.size().width, 15);  // the used width, whatever the alignment
  }
}

// A layout placed in a narrower container that still holds its lines is
// the layout of that width: the same breaks, the lines aligned anew.
TEST_F(TextLayoutTest, PlacedInANarrowerContainerIsTheLayoutOfThatWidth) {
  for (auto alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
    ParagraphStyle style;
    style.alignment = alignment;
    style.firstLineHeadIndent = 10;
    style.headIndent = 5;
    TextAttributes a = font(10);
    a.paragraphStyle = style;
    AttributedString text("aaaa bbbb cc\nsecond paragraph", a);
    // With no line limit nothing is cut, which placedIn needs for its result to equal a fresh
    // layout.
    TextLayout wide(text, {200, 0, LineBreakMode::WordWrap});
    // The smallest width is that of the widest line, indent included: 10 + 16 * 5 = 90. Any less
    // and a fresh layout would break the second paragraph, while placedIn keeps the breaks it has.
    for (double width : {wide.size().width, 120.0, 200.0}) {
      SCOPED_TRACE(::testing::Message() << int(alignment) << " at " << width);
      TextLayout placed = wide.placedIn(width);
      TextLayout fresh(text, {width, 0, LineBreakMode::WordWrap});
      ASSERT_EQ(placed.lines().size(), fresh.lines().size());
      for (size_t i = 0; i < fresh.lines().size(); ++i)
        EXPECT_EQ(placed.lines()[i].frame, fresh.lines()[i].frame);
      EXPECT_EQ(placed.size(), fresh.size());
    }
  }
}

TEST_F(TextLayoutTest, LineHeightFollowsTheTallestFontAndAttachment) {
  AttributedString s = text("ab");
  s.append(text("cd", 20));
  // Two characters of 5 and two of 10 make 30, and the larger font sets the height of the whole
  // line.
  EXPECT_EQ(TextLayout(s, {}).size(), (Size{30, 20}));

  // The bounds, not the 4 by 4 image, give the size in the line; the negative y reaches below the
  // baseline.
  auto attachment = std::make_shared<TextAttachment>(Image::solid(Color::red(), {4, 4}), Rect(0, -5, 20, 20));
  AttributedString withImage = text("a");
  withImage.append(AttributedString::withAttachment(attachment, font(10)));
  TextLayout layout(withImage, {});
  EXPECT_EQ(layout.size(), (Size{25, 20}));  // ascent 15 above, 5 below the baseline
  // The attachment counts as one character, index 1, and covers x from 5 to 25.
  EXPECT_EQ(layout.characterIndexAt({10, 5}), 1u);
}

TEST_F(TextLayoutTest, LinkRangeAcrossLinesHasARectPerLine) {
  TextContainer c;
  c.width = 50;
  AttributedString s = text("see example.com now");
  // "example.com" has 11 characters and is 55 wide, more than the container's 50, so it spans two
  // lines wherever the break falls.
  TextRange link{4, 11};
  TextLayout layout(s, c);
  auto rects = layout.rectsForRange(link);
  ASSERT_EQ(rects.size(), 2u) << ::testing::PrintToString(shown(layout));
  for (const Rect& r : rects) {
    // Both queries must agree: the middle of a rectangle given for the link has to hit a character
    // of the link.
    uint32_t index = layout.characterIndexAt(r.center());
    EXPECT_TRUE(link.contains(index)) << index;
  }
  EXPECT_EQ(layout.characterIndexAt({1, 1}), 0u);
  // The text has 19 characters, so a range starting at 100 draws nothing.
  EXPECT_TRUE(layout.boundingRectForRange({100, 3}).isNull());
}

}  // namespace
}  // namespace platform::ui
