/*
 * Fixes the results of the text, hex and JSON helpers with small tables and single calls, many of
 * them at the values where the result changes. The query test also feeds the writer's output back
 * to the reader. Out-of-range reads run inside a log capture, so that the logged lines can be
 * checked along with the nullopt.
 */
#include "util/StringUtilities.h"
#include "util/KWLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(StringUtilities, URLEncodeTable) {
  // The accented letter in the first row is two UTF-8 bytes, C3 and A9, and each is escaped on its
  // own.
  const std::pair<const char*, const char*> cases[] = {
      {"a =/\u00e9", "a+%3D%2F%C3%A9"},  // "=" is escaped too, so it cannot split a pair
      {"AZaz09-._~", "AZaz09-._~"},
      {"&?#+%", "%26%3F%23%2B%25"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(URLEncode(in), out) << in;
}

TEST(StringUtilities, QueryStrings) {
  // "c" has no "=" and "d=1=2" has two, so both disappear, and the second "a" replaces the first.
  EXPECT_EQ(dictionaryFromQueryParameters("a=1&b=x%20y&c&d=1=2&a=3"), (json{{"a", "3"}, {"b", "x y"}}));
  EXPECT_EQ(dictionaryFromQueryParameters("bad=%zz&ok=1"), (json{{"ok", "1"}}));
  EXPECT_EQ(stringWithQueryParameters(json::object()), "");

  // Keys and values are escaped: "&" and "=" stay inside their value and read back whole.
  json params = {{"q", "a&b=c d"}, {"n", 5}, {"k&", "\u00e9"}};
  // Query text carries no types, so the number 5 is read back as the string "5".
  std::string query = stringWithQueryParameters(params);
  EXPECT_EQ(query.find("a&b"), std::string::npos);
  // The reader takes keys as they stand.
  EXPECT_EQ(dictionaryFromQueryParameters(query), (json{{"q", "a&b=c d"}, {"n", "5"}, {"k%26", "\u00e9"}}));
}

TEST(StringUtilities, EditsByUtf16Range) {
  EXPECT_EQ(stringByReplacingOrAddingCharsInRange("abc", {1, 1}, "X"), "aXc");
  // An empty range at the end still lies inside the text, so this is an insertion, with the same
  // result as appending.
  EXPECT_EQ(stringByReplacingOrAddingCharsInRange("abc", {3, 0}, "X"), "abcX");
  EXPECT_EQ(stringByReplacingOrAddingCharsInRange("abc", {5, 1}, "X"), "abcX");  // past the end: appended
  EXPECT_EQ(stringByReplacingOrAddingCharsInRange("abc", {2, 4000000000u}, "X"), "abcX");
  // The emoji takes two UTF-16 units, which puts "b" at index 2.
  EXPECT_EQ(stringByReplacingOrAddingCharsInRange("\U0001F600b", {2, 1}, "c"), "\U0001F600c");

  EXPECT_EQ(indexOfFirstCharMatching("ab@cd@", "@", 0), 2u);
  EXPECT_EQ(indexOfFirstCharMatching("ab@cd@", "@", 3), 5u);
  EXPECT_EQ(indexOfFirstCharMatching("ab@cd", "zz", 0), std::nullopt);
  // Index 1 falls between the two halves of the emoji, so the first character start tried is 2.
  EXPECT_EQ(indexOfFirstCharMatching("\U0001F600@", "@", 1), 2u);  // walks by characters
}

TEST(StringUtilities, Validation) {
  EXPECT_TRUE(isValidEmail("a.b+c@example.com"));
  EXPECT_TRUE(isValidEmail("a@b.info"));
  EXPECT_FALSE(isValidEmail("a@b.games"));
  EXPECT_FALSE(isValidEmail("a@b.c"));
  EXPECT_FALSE(isValidEmail("x a@b.com"));
  EXPECT_TRUE(isMD5Hash("0123456789abcdef0123456789abcdef"));
  // The pattern takes the whole lower-case alphabet, not just a to f.
  EXPECT_TRUE(isMD5Hash("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"));
  EXPECT_FALSE(isMD5Hash("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_FALSE(isMD5Hash("0123456789abcdef0123456789abcde"));
  EXPECT_TRUE(isValidURL("https://example.com/a"));
  EXPECT_FALSE(isValidURL("mailto:a@b.c"));
  EXPECT_FALSE(isValidURL("not a url"));
}

// 1049600 is 1025 * 1024: the first division leaves 1025, still above 1024, so a second one brings
// it to 1MB.
TEST(StringUtilities, ByteSizes) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0B"},   {1024, "1024B"},          {1025, "1KB"}, {1048576, "1024KB"}, {1049600, "1MB"},
      {-5, "-5B"}, {INT64_MAX, "8388607TB"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(formattedByteString(n), text) << n;
}

TEST(StringUtilities, HexAndData) {
  EXPECT_EQ(hexString("\x0a\xff"), "0aff");
  EXPECT_EQ(dataFromHexString("0aFF"), std::string("\x0a\xff"));
  EXPECT_EQ(dataFromHexString("abc"), std::nullopt);
  EXPECT_EQ(dataFromHexString("zz"), std::nullopt);
  // Empty text is valid hex for no bytes, which differs from the nullopt of malformed text.
  EXPECT_EQ(dataFromHexString(""), std::string());
  EXPECT_EQ(kw_hexValue("ff"), 255u);
  EXPECT_EQ(kw_hexValue("0x1Fg"), 31u);
  EXPECT_EQ(kw_hexValue("g"), 0u);
  EXPECT_EQ(kw_hexValue("123456789"), UINT32_MAX);
  std::string id = uniqueID();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id.find_first_of("abcdef"), std::string::npos);

  EXPECT_EQ(safeSubdataWithRange("abcd", 2, 2), "cd");
  {
    // Opened after the successful read, so the two lines expected below come from the two failing
    // ones.
    KWLogCapture capture;
    EXPECT_EQ(safeSubdataWithRange("abcd", 2, 3), std::nullopt);
    EXPECT_EQ(safeSubdataWithRange("abcd", UINT64_MAX, 2), std::nullopt);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, KWLogLevelError);
    EXPECT_TRUE(capture.contains("Range out of bounds"));
  }
}

TEST(StringUtilities, JSONWithoutNulls) {
  // The inner object loses its only member but stays in the array as an empty object.
  EXPECT_EQ(JSONObjectPruningNulls(R"({"a":null,"b":[1,null,{"c":null}],"d":1.5})"),
            (json{{"b", {1, json::object()}}, {"d", 1.5}}));
  EXPECT_EQ(JSONObjectPruningNulls("null"), std::nullopt);
  EXPECT_EQ(JSONObjectPruningNulls("\"text\""), json("text"));
  platform::Error error;
  EXPECT_EQ(JSONObjectPruningNulls("{bad", &error), std::nullopt);
  EXPECT_EQ(error.code(), 3840);
}

}  // namespace
}  // namespace tolvan
