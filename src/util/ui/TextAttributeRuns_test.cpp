/*
 * Exercises the attribute-run helpers and the tag markup functions on short literal strings, so
 * that each expected range can be counted by hand. Most cases build their input with withRuns,
 * which lays tagged runs over plain text, and then compare the ranges, strings or JSON values that
 * come back. A range is a location and a length, so {5, 0} is an empty selection just before the
 * sixth character.
 */
#include "util/ui/TextAttributeRuns.h"

#include <gtest/gtest.h>

#include "platform/ui/TextAttachment.h"
#include "util/ui/TagMarkup.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::TextRange;

// Each run's value is an object with its number under "id". The case with touching tags gives them
// different ids and expects them to count as two runs.
AttributedString withRuns(std::string_view text, std::string_view name,
                          std::initializer_list<std::pair<TextRange, int>> runs) {
  AttributedString s(text);
  for (const auto& [range, runID] : runs) {
    // Lambdas capture no structured binding in every compiler this builds with.
    int id = runID;
    s.updateAttributes(range, [&](platform::ui::TextAttributes& a) {
      a.setCustom(std::string(name), {{"id", id}});
    });
  }
  return s;
}

TEST(TextAttributeRuns, DeletingIntoATagTakesTheWholeTag) {
  auto text = withRuns("abcdefg", kKWTextBinding, {{{2, 3}, 1}});
  // An empty range at 3 lies inside the tag over characters 2 to 4, so it grows to the whole tag.
  EXPECT_EQ(kw_rangeAfterAdjustingForBindings(text, {3, 0}), (TextRange{2, 3}));
  EXPECT_EQ(kw_rangeAfterAdjustingForBindings(text, {5, 0}), (TextRange{5, 0}));  // the tag's end
  EXPECT_TRUE(kw_isRangeImmediatelyAfterAttrib(text, {5, 0}, kKWTextBinding));
  // Position 4 still has the tag's last character after it, so it is inside the tag and not behind
  // it.
  EXPECT_FALSE(kw_isRangeImmediatelyAfterAttrib(text, {4, 0}, kKWTextBinding));

  auto adjacent = withRuns("abcdefghij", kKWTextBinding, {{{0, 5}, 1}, {{5, 5}, 2}});
  // {3, 4} covers characters 3 to 6 and so touches both tags; the result spans them both, not just
  // the one it starts in.
  EXPECT_EQ(kw_rangeAfterAdjustingForBindings(adjacent, {3, 4}), (TextRange{0, 10}));
  EXPECT_EQ(kw_allAttributesWithName(adjacent, kKWTextBinding).size(), 2u);
  EXPECT_EQ(kw_attribs(adjacent, kKWTextBinding, {6, 2}), (std::vector<nlohmann::json>{{{"id", 2}}}));
  EXPECT_TRUE(kw_intersectsWithRange(adjacent, {4, 0}, kKWTextBinding));
  // The range reaches into the second tag, but the answer stops at the end of the first: from 4 to
  // 5, a length of 1.
  EXPECT_EQ(kw_intersectionWithRange(adjacent, {4, 3}, kKWTextBinding), (TextRange{4, 1}));
}

TEST(TextAttributeRuns, BindingsBecomeNumberedPlaceholders) {
  // Numbers count from zero in text order and do not come from the ids 1 and 2: "cd" turns into
  // the first placeholder and "gh" into the second.
  EXPECT_EQ(kw_stringByReplacingBindingWithTemplate(
                withRuns("abcdefghij", kKWTextBinding, {{{2, 2}, 1}, {{6, 2}, 2}})),
            "ab{{0}}ef{{1}}ij");
  EXPECT_EQ(kw_stringByReplacingBindingWithTemplate(withRuns("whole", kKWTextBinding, {{{0, 5}, 1}})),
            "{{0}}");
  // Text without a binding gives an empty string and not the text itself, so callers must not take
  // the result for the unchanged text.
  EXPECT_EQ(kw_stringByReplacingBindingWithTemplate(AttributedString("none")), "");
}

TEST(TextAttributeRuns, TemplateEscapingRoundTrips) {
  // Backslashes are escaped along with braces, since unescaping could not otherwise tell a literal
  // backslash from one that was added.
  const std::pair<const char*, const char*> cases[] = {
      {R"(a{b}\c)", R"(a\{b\}\\c)"},
      {"{{0}}", R"(\{\{0\}\})"},
      {R"(\\)", R"(\\\\)"},
      {"plain", "plain"},
      {"", ""},
  };
  for (auto [plain, escaped] : cases) {
    AttributedString e = kw_templateEscapedAttribString(AttributedString(plain));
    EXPECT_EQ(e.string(), escaped);
    EXPECT_EQ(kw_templateUnescapedAttribString(e).string(), plain);
  }
  // Attributes of escaped characters are kept.
  auto tagged = withRuns("x{y", kKWTextBinding, {{{1, 1}, 7}});
  auto escaped = kw_templateEscapedAttribString(tagged);
  // The added backslash moves the brace from index 1 to index 2, which is where its attribute is
  // looked up next.
  EXPECT_EQ(escaped.string(), R"(x\{y)");
  EXPECT_TRUE(escaped.attributesAt(2).hasCustom(kKWTextBinding));
}

TEST(TextAttributeRuns, StaticRuns) {
  auto text = withRuns("@Ann hello", kKWTextStatic, {{{0, 5}, 1}});
  EXPECT_EQ(kw_staticAttribsCharLength(text), 5u);
  // The accented letter is one character but two bytes in UTF-8, which tells the byte length from
  // the character length.
  EXPECT_EQ(kw_staticAttribsByteLength(withRuns("\u00e9a", kKWTextStatic, {{{0, 1}, 1}})), 2u);
  EXPECT_EQ(kw_stringWithoutFirstStaticAttrib(text), "hello");
  EXPECT_EQ(kw_attributedStringWithoutFirstStaticAttrib(text).string(), "hello");
  EXPECT_EQ(kw_stringWithoutFirstStaticAttrib(AttributedString("plain")), "plain");
  EXPECT_EQ(kw_substringsOfAttrib(text, kKWTextStatic), (std::vector<KWSubstring>{{"@Ann ", {0, 5}}}));

  // A text without a static run passes as equal to one that has it. When both have one, only the
  // static parts count, so "hello" against "bye" makes no difference.
  EXPECT_TRUE(kw_stringHasEqualStaticComponents(AttributedString("no static"), text));
  EXPECT_TRUE(kw_stringHasEqualStaticComponents(text, withRuns("@Ann bye", kKWTextStatic, {{{0, 5}, 1}})));
  EXPECT_FALSE(kw_stringHasEqualStaticComponents(text, withRuns("@Bob hello", kKWTextStatic, {{{0, 5}, 1}})));
}

TEST(TextAttributeRuns, TrimmingAndAttachments) {
  EXPECT_EQ(kw_stringByTrimmingLeadingAndTrailingWhitespaces(AttributedString(" \n a b \n")).string(), "a b");
  auto attachment = std::make_shared<platform::ui::TextAttachment>();
  AttributedString text("ab");
  text.append(AttributedString::withAttachment(attachment));
  EXPECT_EQ(kw_rangeOfAttachment(text, attachment), (TextRange{2, 1}));
  // A second attachment with the same default contents is not found, so the match is on the object
  // itself.
  EXPECT_TRUE(kw_rangeOfAttachment(text, std::make_shared<platform::ui::TextAttachment>()).isNotFound());
}

TEST(TagMarkup, BoldTagsBecomeBoldRunsAndOtherTagsPlainText) {
  platform::ui::Font font = platform::ui::Font::systemFont(14);
  AttributedString s = attributedStringForStringWithTags("x <b>y</b> <i>z</i>", font);
  EXPECT_EQ(s.string(), "x y z");
  // With the tags gone, "y" stands at 2 and "z" at 4. The assertion ends the test here if the font
  // is unset, before the next lines dereference it.
  ASSERT_TRUE(s.attributesAt(2).font.has_value());
  EXPECT_TRUE(s.attributesAt(2).font->isBold());
  EXPECT_EQ(s.attributesAt(2).font->size(), 14);
  EXPECT_FALSE(s.attributesAt(0).font.has_value());
  EXPECT_FALSE(s.attributesAt(4).font.has_value());
  // Unclosed markup is left as it is.
  EXPECT_EQ(attributedStringForStringWithTags("a <b>b", font).string(), "a <b>b");
}

TEST(TagMarkup, FindSubLocatesAFormatArgument) {
  const char* format = "%1$@ and %2$@ others liked it";
  // The last argument is the position in the format, counted from 1. Position 3 below does not
  // occur in this format and finds nothing.
  EXPECT_EQ(findSub("Ann and 3 others liked it", "Ann", format, 1), (TextRange{0, 3}));
  EXPECT_EQ(findSub("Ann and 3 others liked it", "3", format, 2), (TextRange{8, 1}));
  EXPECT_TRUE(findSub("Ann and 3 others liked it", "Ann", format, 3).isNotFound());
  // Metacharacters in the argument and format are literal.
  EXPECT_EQ(findSub("(a.b)* said $1 hi", "(a.b)*", "%1$@ said $1 %2$@", 1), (TextRange{0, 6}));
  // The text has to fit the format with this argument in place; "Bob" stands where "Ann" is
  // expected.
  EXPECT_TRUE(findSub("Bob and 3 others liked it", "Ann", format, 1).isNotFound());
}

}  // namespace
}  // namespace tolvan
