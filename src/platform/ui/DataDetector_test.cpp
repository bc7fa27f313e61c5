/*
 * Runs the detector over a table of short texts and compares each match's type, text and URL with
 * the expected ones, in order. It also cuts each range out of the text to check that it covers the
 * same characters.
 */
#include "platform/ui/DataDetector.h"

#include <gtest/gtest.h>

#include "platform/ui/Utf16.h"

namespace platform::ui {
namespace {

struct Expected {
  DataDetectorMatch::Type type;
  std::string text;
  std::string url;
};

TEST(DataDetectorTest, FindsLinksAndPhoneNumbersInOrder) {
  using T = DataDetectorMatch::Type;
  const struct {
    std::string text;
    std::vector<Expected> expected;
  } cases[] = {
      {"", {}},
      {"no links here, 12 apples", {}},
      {"see https://example.com/a?b=1 now",
       {{T::Link, "https://example.com/a?b=1", "https://example.com/a?b=1"}}},
      {"go to www.tolvan.test.", {{T::Link, "www.tolvan.test", "http://www.tolvan.test"}}},
      {"(http://x.test/y)", {{T::Link, "http://x.test/y", "http://x.test/y"}}},
      {"call +65 6123 4567", {{T::PhoneNumber, "+65 6123 4567", ""}}},
      {"a 555-1234 b http://a.test",
       {{T::PhoneNumber, "555-1234", ""}, {T::Link, "http://a.test", "http://a.test"}}},
      {"short 12345 and 1234567890123456 are not", {}},
      {"code 1234567abc is not", {}},
      {"http:// alone", {}},
  };
  for (const auto& c : cases) {
    auto matches = detectLinksAndPhoneNumbers(utf8ToUtf16(c.text));
    // Stops the test on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ(matches.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < matches.size(); ++i) {
      EXPECT_EQ(matches[i].type, c.expected[i].type) << c.text;
      EXPECT_EQ(matches[i].text, c.expected[i].text) << c.text;
      EXPECT_EQ(matches[i].url, c.expected[i].url) << c.text;
      // Ranges count UTF-16 units, so the text is converted before cutting; offsets into the UTF-8
      // string would differ after any non-ASCII character.
      EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.text).substr(matches[i].range.location, matches[i].range.length)),
                c.expected[i].text);
    }
  }
}

}  // namespace
}  // namespace platform::ui
