#pragma once
// The app's date and time texts: locale-dependent templates for what users
// read (chat headers, lists, relative ages) and fixed machine formats for
// cache keys and server parameters, plus parsing those back.
//
// Local day numbers count whole days since 1970 in the device's time zone,
// using the offset in force now (so dates across a daylight-saving change are
// shifted by the difference, as the app has always counted them).
//
// Every format has one cached formatter. The locale and time zone are the
// device's unless set here (tests, or a user-chosen app language); setting
// either drops the cached formatters so the next use resolves again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"

namespace tolvan {

using Date = platform::WallTime;

// The locale of date and number texts, an ICU locale id ("en_US", "vi_VN"),
// and the time zone of dates, an Olson id ("Asia/Singapore"); nullopt
// returns to the device's own.
void setFormattingLocale(std::optional<std::string> localeId);
void setFormattingTimeZone(std::optional<std::string> timeZoneId);
// The locale in force (the injected one or the device's), as an ICU id.
std::string formattingLocaleId();

// Formats with one cached formatter each.
std::string formattedTime(Date date);            // template "hh:mm a", upper-cased
std::string formattedTimeOnly(Date date);        // template "hh:mm a"
std::string formatted24HTimeOnly(Date date);     // template "HH:mm"
std::string formattedDateWithNoTime(Date date);  // medium date style
std::string formattedShortDateWithNoTime(Date date);
std::string formattedDateOfWeek(Date date);   // template "EEEE"
std::string formattedDayAndMonth(Date date);  // template "d MMM"
std::string formattedDayAndDate(Date date);   // template "e, dd/MM/yyyy"
std::string formattedDDMMYY(Date date);
std::string formattedDashedDDMMYYYY(Date date);
std::string formattedMMDD(Date date);
std::string formattedYYMMDD(Date date);     // "yyyyMMdd", despite the name
std::string formattedDateOnly(Date date);   // "dd"
std::string formattedMonthOnly(Date date);  // "MMM"
// Gregorian whatever the user's calendar.
std::string formattedYYYYMMDD(Date date);
std::string formattedYYYYDashMMDashDD(Date date);
std::string formattedYYYYDashMMDashDD24HTime(Date date);

// Composed and relative texts; "now" comes from platform::clock().
std::string formattedDateWithTime(Date date);
std::string formattedMonthDayTime(Date date);
std::string formattedDateTimeForMessageHeaderView(Date date);
std::string formattedDateAndTime(Date date);
std::string formattedShortDateAndTime(Date date);
std::string formattedDateOfWeekAndTime(Date date);
std::string formattedDateOrTime(Date date);
std::string formattedDateTimeForForumList(Date date);
// The age in words: "ky_comment_just_now", "ky_time_minute", "ky_time_hours" with the count, ...
std::string formattedTimeInterval(Date date);
int64_t formattedYYYYMMDDTimestamp(Date date);

int64_t currentTimeZoneDay(Date date);
// The device time zone's present offset from GMT in seconds.
double timezoneOffset();
bool isToday(Date date);
bool isYesterday(Date date);
int currentTimeZoneWeek(Date date);  // week of month
bool isThisWeek(Date date);

std::optional<Date> dateFromYYYYMMDD(std::string_view text);
std::optional<Date> dateFromYYYYMMDDTimestamp(int64_t timestamp);
std::optional<Date> dateFromDDMMYYYY(std::string_view text);
// When this program was built (from the compiler's date and time).
std::optional<Date> compileDate();
std::string AMSymbolForCurrentLocale();
std::string PMSymbolForCurrentLocale();

// The string operation of the same name: the text read as Gregorian "yyyyMMdd".
std::optional<Date> dateWithFormatYYYYMMDD(std::string_view text);

}  // namespace tolvan
