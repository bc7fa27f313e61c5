/*
 * Checks the JSON number readers by running one table of JSON texts through the 64-bit and 32-bit
 * forms that also accept text, then by reading members by name. The expected result is the exact
 * value or nullopt; no case expects a rounded, clamped or wrapped number.
 */
#include "util/JSONNumbers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using nlohmann::json;

// The columns differ by range: 4294967296 is 2^32, so both 64-bit columns hold it, while uint32_t
// ends at 4294967295 and must give nullopt.
struct JSONNumberCase {
  const char* text;                  // the JSON value as it arrives
  std::optional<uint64_t> asUInt64;  // jsonUInt64OrText
  std::optional<int64_t> asInt64;    // jsonInt64OrText
  std::optional<uint32_t> asUInt32;  // jsonIntegerOrText<uint32_t>
};

TEST(JSONNumbersTest, EdgeValuesAreAbsentNeverCast) {
  const JSONNumberCase cases[] = {
      {"7", 7u, 7, 7u},
      {"7.0", 7u, 7, 7u},
      {"\"42\"", 42u, 42, 42u},
      {"1e300", std::nullopt, std::nullopt, std::nullopt},
      {"-1e300", std::nullopt, std::nullopt, std::nullopt},
      {"-1", std::nullopt, -1, std::nullopt},
      {"\"-1\"", std::nullopt, -1, std::nullopt},
      {"18446744073709551615", UINT64_MAX, std::nullopt, std::nullopt},
      {"18446744073709551616", std::nullopt, std::nullopt, std::nullopt},  // 2^64 reads as a double
      {"\"18446744073709551616\"", std::nullopt, std::nullopt, std::nullopt},
      {"9223372036854775808", 9223372036854775808u, std::nullopt, std::nullopt},
      {"-9223372036854775808", std::nullopt, INT64_MIN, std::nullopt},
      {"4294967296", 4294967296u, 4294967296, std::nullopt},
      {"1.5", std::nullopt, std::nullopt, std::nullopt},
      {"\"1.5\"", std::nullopt, std::nullopt, std::nullopt},
      {"\" 7\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"7x\"", std::nullopt, std::nullopt, std::nullopt},
      {"\"\"", std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Parsing gives the storage a real document would have: nlohmann holds 7 as unsigned, -1 as
    // signed and 7.0 as a double, so the rows cover all three.
    const json v = json::parse(c.text);
    EXPECT_EQ(jsonUInt64OrText(v), c.asUInt64);
    EXPECT_EQ(jsonInt64OrText(v), c.asInt64);
    EXPECT_EQ(jsonIntegerOrText<uint32_t>(v), c.asUInt32);
    // Without the text form a string is never a number.
    if (v.is_string()) {
      EXPECT_EQ(jsonUInt64(v), std::nullopt);
      EXPECT_EQ(jsonInteger<int32_t>(v), std::nullopt);
    }
  }
}

TEST(JSONNumbersTest, MembersOfObjectsOnly) {
  // Built from int literals, so 5 is stored signed here, unlike a parsed 5, and the uint64_t read
  // must still take it.
  const json object = {{"uid", 5}, {"neg", -3}};
  EXPECT_EQ(jsonIntegerAt<uint64_t>(object, "uid"), 5u);
  EXPECT_EQ(jsonIntegerAt<uint64_t>(object, "neg"), std::nullopt);
  EXPECT_EQ(jsonIntegerAt<int8_t>(object, "neg"), int8_t{-3});
  EXPECT_EQ(jsonIntegerAt<uint64_t>(object, "missing"), std::nullopt);
  EXPECT_EQ(jsonIntegerAt<uint64_t>(json::array({5}), "uid"), std::nullopt);
  // The text is a whole number, but int16_t ends at 32767, so the target type's range applies to
  // text too.
  EXPECT_EQ(jsonIntegerOrTextAt<int16_t>(json{{"n", "40000"}}, "n"), std::nullopt);
}

}  // namespace
}  // namespace tolvan
