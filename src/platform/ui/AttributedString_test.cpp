#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {
namespace {

TextAttributes colored(const Color& c) {
  TextAttributes a;
  a.foregroundColor = c;
  return a;
}

// Runs as (location, length, has colour red) for compact comparison.
std::vector<std::tuple<uint32_t, uint32_t, bool>> redRuns(const AttributedString& s) {
  std::vector<std::tuple<uint32_t, uint32_t, bool>> out;
  for (const auto& run : s.runs()) {
    out.emplace_back(run.range.location, run.range.length, run.attributes->foregroundColor == Color::red());
  }
  return out;
}

TEST(Utf16Test, ConvertsAndReplacesMalformedInput) {
  EXPECT_EQ(utf8ToUtf16("a中👍"), u"a中👍");
  EXPECT_EQ(utf8ToUtf16("a中👍").size(), 4u);
  EXPECT_EQ(utf16ToUtf8(u"a中👍"), "a中👍");
  // A cut sequence, a stray continuation byte, an overlong form, a lone surrogate.
  EXPECT_EQ(utf8ToUtf16("a\xE4\xB8"), u"a\uFFFD\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\x80"
                        "b"),
            u"\uFFFDb");
  EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8OffsetsOfUtf16(u"a中👍"), (std::vector<uint32_t>{0, 1, 4, 4, 8}));
}

TEST(AttributedStringTest, AttributesOverRangesSplitAndMergeRuns) {
  AttributedString s("Hello world");
  s.addAttributes(colored(Color::red()), {2, 5});
  EXPECT_EQ(redRuns(s),
            (std::vector<std::tuple<uint32_t, uint32_t, bool>>{{0, 2, false}, {2, 5, true}, {7, 4, false}}));
  TextRange effective;
  EXPECT_TRUE(s.attributesAt(4, &effective).foregroundColor.has_value());
  EXPECT_EQ(effective, (TextRange{2, 5}));

  // Adding keeps other attributes; setting replaces them.
  TextAttributes underline;
  underline.underline = UnderlineStyle::Single;
  s.addAttributes(underline, {0, 11});
  EXPECT_TRUE(s.attributesAt(3).foregroundColor && s.attributesAt(3).underline);
  s.removeAttribute(kForegroundColorAttributeName, {0, 11});
  EXPECT_EQ(s.runs().size(), 1u);  // equal neighbours merge again
  s.setAttributes(colored(Color::red()), {0, 5});
  EXPECT_FALSE(s.attributesAt(0).underline.has_value());

  // Ranges past the end are clipped, never a crash.
  s.addAttributes(colored(Color::blue()), {9, 100});
  EXPECT_EQ(s.attributesAt(10).foregroundColor, Color::blue());
  s.addAttributes(colored(Color::blue()), {500, 3});
  EXPECT_EQ(s.length(), 11u);
}

TEST(AttributedStringTest, ReplacingTakesTheAttributesOfTheReplacedText) {
  AttributedString s("ab");
  s.append(AttributedString("cd", colored(Color::red())));
  s.replace({2, 1}, "XY");  // first replaced character is red
  EXPECT_EQ(s.string(), "abXYd");
  EXPECT_EQ(redRuns(s), (std::vector<std::tuple<uint32_t, uint32_t, bool>>{{0, 2, false}, {2, 3, true}}));
  s.replace({5, 0}, "!");  // insertion at the end continues the last run
  EXPECT_TRUE(s.attributesAt(5).foregroundColor.has_value());
  s.insert(0, AttributedString("👍"));
  EXPECT_EQ(s.length(), 8u);
  s.deleteRange({0, 4});
  EXPECT_EQ(s.string(), "XYd!");
  EXPECT_EQ(s.substring({1, 2}), AttributedString("Yd", colored(Color::red())));
}

TEST(AttributedStringTest, CustomAttributesAndAttachmentsCompareAndEnumerate) {
  TextAttributes fixed;
  fixed.setCustom("KWTextStatic", nlohmann::json{{"text", "@bob"}});
  AttributedString s("hi @bob!");
  s.addAttributes(fixed, {3, 4});
  std::vector<TextRange> found;
  s.enumerateRuns({0, s.length()}, [&](const TextAttributes& a, TextRange r) {
    if (a.has("KWTextStatic")) found.push_back(r);
    return true;
  });
  EXPECT_EQ(found, (std::vector<TextRange>{{3, 4}}));
  EXPECT_EQ((*s.attributesAt(4).custom("KWTextStatic"))["text"], "@bob");

  AttributedString same("hi @bob!");
  TextAttributes fixedCopy;
  fixedCopy.setCustom("KWTextStatic", nlohmann::json{{"text", "@bob"}});
  same.addAttributes(fixedCopy, {3, 4});
  EXPECT_EQ(s, same);  // values compared by value

  auto attachment = std::make_shared<TextAttachment>();
  s.insert(2, AttributedString::withAttachment(attachment));
  EXPECT_EQ(s.utf16()[2], TextAttachment::kCharacter);
  EXPECT_EQ(s.attributesAt(2).attachment, attachment);
  EXPECT_NE(s, same);
}

}  // namespace
}  // namespace platform::ui
