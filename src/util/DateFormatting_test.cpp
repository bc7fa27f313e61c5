#include "util/DateFormatting.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using namespace std::chrono;

// 2022-12-21 00:00:00 UTC.
constexpr int64_t kDec21 = 1671580800;

Date at(double secondsSince1970) {
  return Date(duration_cast<Date::duration>(duration<double>(secondsSince1970)));
}

class DateFormattingTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    setFormattingLocale("en_US");
    setFormattingTimeZone("Asia/Singapore");  // UTC+8, no daylight saving
    // Plural phrases as format texts, singular ones as themselves.
    setPhraseLookup([](std::string_view key) {
      std::string k(key);
      if (k.size() > 1 && k.back() == 's' && k.rfind("ky_time_", 0) == 0) return k + " %@";
      return k;
    });
  }
  void TearDown() override {
    setPhraseLookup(nullptr);
    setFormattingLocale(std::nullopt);
    setFormattingTimeZone(std::nullopt);
    PlatformTest::TearDown();
  }
  void setNow(double secondsSince1970) { clock().setWallTime(at(secondsSince1970)); }
  double nowSeconds() { return duration<double>(clock().now().time_since_epoch()).count(); }
};

TEST_F(DateFormattingTest, AgeInWords) {
  setNow(kDec21 + 12 * 3600);
  const std::pair<double, const char*> cases[] = {
      {59, "ky_comment_just_now"},
      {60, "ky_time_minute"},
      {119, "ky_time_minute"},
      {120, "ky_time_minutes 2"},
      {3600, "ky_time_hour"},
      {2 * 86400, "ky_time_days 2"},
      {364 * 86400.0, "ky_time_months 12"},
      {365 * 86400.0, "ky_time_year"},
      {730 * 86400.0, "ky_time_years 2"},
      {-600, "ky_comment_just_now"},  // in the future
  };
  for (auto [ago, expected] : cases) {
    EXPECT_EQ(formattedTimeInterval(at(nowSeconds() - ago)), expected) << ago;
  }
}

TEST_F(DateFormattingTest, ForumListShowsAnAgeForTheLastDayAndADateBeyond) {
  setNow(kDec21 + 12 * 3600);
  EXPECT_EQ(formattedDateTimeForForumList(at(nowSeconds() + 600)), "ky_comment_just_now");
  EXPECT_EQ(formattedDateTimeForForumList(at(nowSeconds() - 86399)), "ky_time_hours 23");
  EXPECT_EQ(formattedDateTimeForForumList(at(nowSeconds() - 86400)), "12-20");
}

TEST_F(DateFormattingTest, DayChangesAtLocalMidnight) {
  // Now: 21 Dec 2022, 10:00 in Singapore.
  double localMidnight = kDec21 - 8 * 3600;
  setNow(localMidnight + 10 * 3600);
  Date lastNight = at(localMidnight - 60);   // 23:59 yesterday
  Date earlyToday = at(localMidnight + 60);  // 00:01 today
  EXPECT_EQ(currentTimeZoneDay(earlyToday) - currentTimeZoneDay(lastNight), 1);
  EXPECT_TRUE(isToday(earlyToday));
  EXPECT_FALSE(isToday(lastNight));
  EXPECT_EQ(formattedDateTimeForMessageHeaderView(earlyToday), "12:01\u202FAM");
  EXPECT_EQ(formattedDateTimeForMessageHeaderView(lastNight), "ky_label_yesterday 11:59\u202FPM");
  EXPECT_EQ(formattedDateOrTime(lastNight), "ky_label_yesterday");
  // Two days back is neither, and a later day is not today either.
  EXPECT_EQ(formattedDateTimeForMessageHeaderView(at(localMidnight - 86400 - 60)),
            "Dec 19, 2022, 11:59\u202FPM");
  EXPECT_FALSE(isToday(at(localMidnight + 86400 + 60)));
  EXPECT_EQ(timezoneOffset(), 8 * 3600);
}

TEST_F(DateFormattingTest, DayNumbersUseTheOffsetInForceNow) {
  setFormattingTimeZone("Europe/Berlin");
  setNow(1656676800);  // 2022-07-01 12:00 UTC, summer time (+2 h)
  EXPECT_EQ(timezoneOffset(), 7200);
  // 2022-01-15 22:30 UTC is 23:30 local in winter, but counts with today's +2 h.
  EXPECT_EQ(currentTimeZoneDay(at(1642285800)), 19008);
}

TEST_F(DateFormattingTest, DateStylesFollowTheDateOwnLocalDayZoneAndLocale) {
  // 20 Dec 23:59 UTC is 21 Dec 07:59 in Singapore; the same day's other hours
  // read alike, the next local day does not.
  const Date lateUTC = at(kDec21 - 60);
  EXPECT_EQ(formattedShortDateWithNoTime(lateUTC), "12/21/22");
  EXPECT_EQ(formattedShortDateWithNoTime(at(kDec21 + 15 * 3600 + 59 * 60)), "12/21/22");  // 23:59 local
  EXPECT_EQ(formattedShortDateWithNoTime(at(kDec21 + 16 * 3600)), "12/22/22");            // midnight
  EXPECT_EQ(formattedDateWithNoTime(lateUTC), "Dec 21, 2022");
  setFormattingTimeZone("UTC");
  EXPECT_EQ(formattedShortDateWithNoTime(lateUTC), "12/20/22");
  setFormattingLocale("de_DE");
  EXPECT_EQ(formattedShortDateWithNoTime(lateUTC), "20.12.22");
  // A winter evening read in summer keeps its own offset: 2022-01-15 22:30
  // UTC is 23:30 in Berlin, still the 15th.
  setFormattingLocale("en_US");
  setFormattingTimeZone("Europe/Berlin");
  setNow(1656676800);  // 2022-07-01, +2 h in force
  EXPECT_EQ(formattedShortDateWithNoTime(at(1642285800)), "1/15/22");
  EXPECT_EQ(formattedShortDateWithNoTime(at(1642287600)), "1/16/22");  // 23:00 UTC: local midnight
}

// ICU's English data puts a narrow no-break space before the period marker.
TEST_F(DateFormattingTest, TimeIsUpperCasedAndLocaleTemplatesApply) {
  Date d = at(kDec21 + 13 * 3600 + 5 * 60);  // 21:05 in Singapore
  EXPECT_EQ(formattedTime(d), "09:05\u202FPM");
  EXPECT_EQ(formatted24HTimeOnly(d), "21:05");
  EXPECT_EQ(formattedDayAndMonth(d), "Dec 21");
  EXPECT_EQ(formattedDateOfWeek(d), "Wednesday");
  EXPECT_EQ(AMSymbolForCurrentLocale(), "AM");
  EXPECT_EQ(PMSymbolForCurrentLocale(), "PM");
  setFormattingLocale("vi_VN");
  EXPECT_EQ(formatted24HTimeOnly(d), "21:05");
  EXPECT_NE(formattedDayAndMonth(d), "Dec 21");
  // A text kept for the instant follows a change of zone.
  setFormattingTimeZone("UTC");
  EXPECT_EQ(formatted24HTimeOnly(d), "13:05");
}

TEST_F(DateFormattingTest, FixedFormatsAndParsing) {
  Date d = at(kDec21 + 3600);
  EXPECT_EQ(formattedYYYYMMDD(d), "20221221");
  EXPECT_EQ(formattedYYMMDD(d), "20221221");
  EXPECT_EQ(formattedDDMMYY(d), "211222");
  EXPECT_EQ(formattedDashedDDMMYYYY(d), "21-12-2022");
  EXPECT_EQ(formattedYYYYDashMMDashDD24HTime(d), "2022-12-21 09:00");
  EXPECT_EQ(formattedYYYYMMDDTimestamp(d), 20221221);

  Date midnight = at(kDec21 - 8 * 3600);
  EXPECT_EQ(dateFromYYYYMMDDTimestamp(20221221), midnight);
  EXPECT_EQ(dateWithFormatYYYYMMDD("20221221"), midnight);
  EXPECT_EQ(dateFromYYYYMMDD("20221321"), std::nullopt);  // month 13
  EXPECT_EQ(dateFromYYYYMMDD("2022122"), std::nullopt);
  EXPECT_EQ(dateFromYYYYMMDD("20221221x"), std::nullopt);
  EXPECT_EQ(dateFromYYYYMMDD(""), std::nullopt);
  EXPECT_EQ(dateFromYYYYMMDD("40520620"), std::nullopt);  // past what the clock holds
  EXPECT_EQ(dateFromYYYYMMDDTimestamp(99991231), std::nullopt);
  EXPECT_EQ(dateFromDDMMYYYY("31/12/2020"), at(1609372800 - 8 * 3600));
  EXPECT_TRUE(compileDate().has_value());
}

TEST_F(DateFormattingTest, ThaiCalendarOnlyReachesTheNonGregorianFormats) {
  setFormattingLocale("th_TH");
  Date d = at(kDec21 + 3600);
  EXPECT_EQ(formattedYYYYMMDD(d), "20221221");
  EXPECT_EQ(formattedYYMMDD(d), "25651221");  // the Buddhist year
}

}  // namespace
}  // namespace tolvan
