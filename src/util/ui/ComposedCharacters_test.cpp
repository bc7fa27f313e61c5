/*
 * Pins down what counts as one character and where cuts may fall, using emoji whose character,
 * unit and byte counts all differ. The plain-text cases compare strings; the attributed ones
 * compare lengths in UTF-16 units as well, which is a different measure from the character count.
 * Word and trimming cases follow, including indexes beyond the text.
 */
#include "util/ui/ComposedCharacters.h"

#include <gtest/gtest.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/Utf16.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::TextAttachment;
using platform::ui::TextRange;

const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character, 8 units, 18 bytes
const std::string kFlag = "\U0001F1F8\U0001F1EC";                          // one character, 4 units, 8 bytes

TEST(ComposedCharacters, CountsAndCutsByUserPerceivedCharacters) {
  EXPECT_EQ(composedCharacterLength(kFamily), 1u);
  // The last piece is an e followed by a combining accent: two code points, one character.
  EXPECT_EQ(composedCharacterLength("a" + kFlag + "e\u0301"), 3u);
  EXPECT_EQ(substringToComposedCharacterLength("h\u00e9llo", 2), "h\u00e9");
  EXPECT_EQ(substringToComposedCharacterLength("h\u00e9llo", 0), "");
  EXPECT_EQ(substringToComposedCharacterLength("h\u00e9llo", 9), "h\u00e9llo");
  EXPECT_EQ(substringToComposedCharacterLength("x" + kFamily + "y", 2), "x" + kFamily);
}

TEST(ComposedCharacters, ByteCutsKeepTheTailAndNeverSplitACharacter) {
  struct Case {
    std::string text;
    size_t max;
    StringEncoding encoding;
    TextRange selected;
    std::string expected;
  };
  // Longer than any text below, so it is clamped to the text's end and leaves no tail to protect.
  const TextRange all{0, 1000};
  // The family costs 18 bytes, so after "ab" it needs a limit of 20 and is dropped whole at 19. In
  // UTF-16 "a" takes 2 bytes and the flag 8, which passes 9; the "b" behind the flag goes too,
  // although it would fit by itself.
  const Case cases[] = {
      {"a\u00e9\u00e9", 4, StringEncoding::UTF8, all, "a\u00e9"},
      // Cursor between y and z: the y goes, the z after the cursor stays.
      {"xyz", 2, StringEncoding::UTF8, {2, 0}, "xz"},
      // An emoji that does not fit goes whole.
      {"ab" + kFamily, 19, StringEncoding::UTF8, all, "ab"},
      {"ab" + kFamily, 20, StringEncoding::UTF8, all, "ab" + kFamily},
      {"a" + kFlag + "b", 9, StringEncoding::UTF16, all, "a"},
      // A tail longer than the limit stays whole; the part before it empties.
      {"abcdef", 2, StringEncoding::UTF8, {1, 0}, "bcdef"},
      // A selection is replaced text: only what is after its end counts as tail.
      {"abcd", 3, StringEncoding::UTF8, {1, 2}, "abd"},
      {"", 0, StringEncoding::UTF8, {0, 0}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(substringToByteLength(c.text, c.max, c.encoding, c.selected), c.expected)
        << c.text << " " << c.max;
  }
  EXPECT_EQ(substringToByteLength("a\u00e9\u00e9", 4, StringEncoding::UTF8), "a\u00e9");
}

TEST(ComposedCharacters, AttachmentsCountOnce) {
  // Builds at least three runs: text, attachment, text. The cuts at 2, 3 and 5 end before the
  // attachment, right on it and at the very end.
  AttributedString text("ab");
  text.append(AttributedString::withAttachment(std::make_shared<TextAttachment>()));
  text.append(AttributedString("c" + kFlag));
  EXPECT_EQ(composedCharacterLength(text), 5u);  // a, b, attachment, c, flag
  EXPECT_EQ(substringToComposedCharacterLength(text, 3).length(), 3u);
  EXPECT_TRUE(substringToComposedCharacterLength(text, 3).attributesAt(2).attachment);
  EXPECT_EQ(substringToComposedCharacterLength(text, 2).string(), "ab");
  EXPECT_EQ(substringToComposedCharacterLength(text, 0).length(), 0u);
  // Five characters but eight units: a, b, one for the attachment, c and four for the flag.
  EXPECT_EQ(substringToComposedCharacterLength(text, 5).length(), text.length());
}

TEST(ComposedCharacters, WordsAroundAnIndex) {
  std::u16string text = u"foo bar";
  EXPECT_EQ(indexOfWordStartAtIndex(text, 5), 4u);
  EXPECT_EQ(indexOfWordEndAtIndex(text, 5), 7u);
  EXPECT_EQ(substringOfWordAtIndex(text, 5), u"bar");
  // Index 3 is the space itself; the search backwards reaches "foo" and the search forwards stops
  // at once.
  EXPECT_EQ(substringOfWordAtIndex(text, 3), u"foo");
  EXPECT_EQ(indexOfWordStartAtIndex(text, 0), 0u);
  EXPECT_EQ(indexOfWordEndAtIndex(text, 99), 99u);
  // The start search clamps 99 to 7 and finds 4; the end comes back as 99 and is clamped before
  // slicing.
  EXPECT_EQ(substringOfWordAtIndex(text, 99), u"bar");
}

TEST(ComposedCharacters, Trimming) {
  // The no-break space at the end is trimmed like an ordinary one.
  EXPECT_EQ(stringByTrimmingLeadingAndTailingWhitespaces(" \t a b \u00a0"), "a b");
  EXPECT_EQ(stringByTrimmingLeadingAndTailingWhitespaces("\n a \n"), "\n a \n");
  EXPECT_EQ(stringByTrimmingLeadingAndTailingWhitespaceAndNewlines("\n a \r\n"), "a");
  EXPECT_EQ(stringByRemoveAllLinebreaks("a\nb\r\nc"), "ab\rc");
  EXPECT_EQ(stringByTrimmingLeadingWhitespaces("  a  "), "a  ");

  platform::ui::TextAttributes bold;
  bold.font = platform::ui::Font::boldSystemFont(12);
  AttributedString text("   ", bold);
  // Without the bold font this text has other attributes, so it forms a second run. The first run
  // is all spaces and vanishes, while the two spaces here survive.
  text.append(AttributedString("  rest"));
  AttributedString trimmed = stringByTrimmingLeadingWhitespaces(text);
  EXPECT_EQ(trimmed.string(), "  rest");  // only the first run is trimmed
  EXPECT_EQ(stringByTrimmingLeadingWhitespaces(AttributedString()).length(), 0u);
}

}  // namespace
}  // namespace tolvan
