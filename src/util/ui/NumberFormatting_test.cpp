/*
 * Checks the compact counters, locale-aware numbers and colour parsing against expected values,
 * and a few error predicates besides. The counter and colour tests run tables of cases; the locale
 * test changes a shared setting and resets it at its end.
 */
#include "util/ui/NumberFormatting.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/foundation/Error.h"
#include "rx/SignalError.h"
#include "util/DateFormatting.h"
#include "util/ErrorTests.h"

namespace tolvan {
namespace {

TEST(NumberFormatting, CompactCounters) {
  struct Case {
    uint64_t n;
    const char* rounded;
    const char* truncated;
  };
  // 1099 and 1950 tell the two functions apart, since one rounds up where the other cuts off.
  // 999999 and 1000000 sit on either side of the switch from thousands to millions.
  const Case cases[] = {
      {0, "0", ""},
      {999, "999", "999"},
      {1000, "1.0k", "1.0k"},
      {1099, "1.1k", "1.0k"},
      {1950, "2.0k", "1.9k"},
      {999999, "1000.0k", "999.9k"},
      {1000000, "1.0M", "1.0M"},
      {1260000, "1.3M", "1.2M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundFormattedTextForUnsignedInt(c.n), c.rounded) << c.n;
    EXPECT_EQ(formattedTextForUnsignedInt(c.n), c.truncated) << c.n;
  }
  EXPECT_EQ(hexU64String(255), "FF");
  // Leading zeros are dropped, but zero itself still prints one digit.
  EXPECT_EQ(hexU64String(0), "0");
}

TEST(NumberFormatting, GroupedNumbersFollowTheLocale) {
  // The number functions read the locale set here, so each expectation depends on the latest call.
  // The reset at the end keeps "de_DE" from leaking into later tests.
  setFormattingLocale("en_US");
  EXPECT_EQ(formattedCommaDelimitedNumber(1234567), "1,234,567");
  // The third fraction digit is rounded away by the limit of two, and the 2 below gets no ".00"
  // because the minimum is zero.
  EXPECT_EQ(formattedNumber(1234.567), "1,234.57");
  EXPECT_EQ(formattedNumber(2), "2");
  setFormattingLocale("de_DE");
  EXPECT_EQ(formattedCommaDelimitedNumber(1234567), "1.234.567");
  setFormattingLocale(std::nullopt);
}

TEST(NumberFormatting, ColourTexts) {
  struct Case {
    const char* text;
    std::optional<std::array<int, 4>> rgba;  // components 0..255
  };
  // Expected components put alpha last although the texts put it first: the 80 of "#80FF0000" is
  // the 128 at the end. "12345" and "#1234567" fail by length, while "#GG0000" has a valid length
  // and fails on its digits.
  const Case cases[] = {
      {"#80FF0000", std::array{255, 0, 0, 128}},
      {"0x00FF00", std::array{0, 255, 0, 255}},
      {"#0F0", std::array{0, 255, 0, 255}},
      {"00ff0080", std::array{255, 0, 128, 0}},
      {"12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#GG0000", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto color = colorWithHexAlpha(c.text);
    ASSERT_EQ(color.has_value(), c.rgba.has_value()) << c.text;
    // The assertion above has shown that no colour was expected here, so there are no components
    // to compare.
    if (!color) continue;
    // Components are fractions of 255 stored as floats, so the product is rounded to get the whole
    // number back.
    EXPECT_EQ(std::lround(color->r * 255), (*c.rgba)[0]) << c.text;
    EXPECT_EQ(std::lround(color->g * 255), (*c.rgba)[1]) << c.text;
    EXPECT_EQ(std::lround(color->b * 255), (*c.rgba)[2]) << c.text;
    EXPECT_EQ(std::lround(color->a * 255), (*c.rgba)[3]) << c.text;
  }
}

TEST(ErrorTests, ServerAndTimeoutErrors) {
  EXPECT_TRUE(isServerError(platform::Error("com.quorvalen.server", 99)));
  EXPECT_FALSE(isServerError(platform::Error("com.quorvalen.tolvan", 2)));
  EXPECT_TRUE(sig_isTimeoutError(rx::timedOutError()));
  EXPECT_FALSE(sig_isTimeoutError(platform::Error::timedOut()));
}

}  // namespace
}  // namespace tolvan
