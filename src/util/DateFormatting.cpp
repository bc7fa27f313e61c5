/*
 * Turns instants into localized text and back through ICU, and works out local days, time zone
 * offsets and elapsed-time phrases. The format functions pass a kind and a pattern to
 * dateFormattingFormat, which tries the cached texts, then a cached formatter, and builds what is
 * absent. Parsing uses the same formatters. The locale and zone overrides and the caches sit in
 * one process-wide environment behind a non-recursive mutex, so the helpers marked as needing the
 * lock are called with it held, while functions that lock for themselves must be called without
 * it.
 */
#include "util/DateFormatting.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

constexpr double kSecondsPerDay = 86400;

// Template lets the locale choose order and punctuation; Fixed uses the pattern as written with
// the locale's own calendar; Gregorian does the same but forces the Gregorian calendar; DateStyle
// takes a style word instead of a pattern; Posix ignores the chosen locale and uses en_US_POSIX.
enum class Kind { Template, Fixed, Gregorian, DateStyle, Posix };

// A text's kind, format and instant; looked up without copying the format.
template <class Text>
struct InstantKey {
  int kind;
  Text format;
  double at;
};
struct InstantLess {
  using is_transparent = void;
  // Separate types for the two sides let a stored std::string key be compared with a string_view
  // key in either order, which the map's find needs.
  template <class A, class B>
  bool operator()(const InstantKey<A>& a, const InstantKey<B>& b) const {
    // The numbers are compared first, so the text is compared only for keys with the same kind and
    // instant.
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.at != b.at) return a.at < b.at;
    return std::string_view(a.format) < std::string_view(b.format);
  }
};

// Formatters, zone and texts are all derived from the two ids, and their keys do not name the
// locale or zone. Whoever changes an id must therefore drop the derived values under the same
// lock.
struct Environment {
  std::mutex mutex;
  std::optional<std::string> localeId;
  std::optional<std::string> timeZoneId;
  std::map<std::string, std::unique_ptr<icu::DateFormat>> formatters;
  std::unique_ptr<icu::TimeZone> zone;  // cached for offsets, which lists ask for per row
  // Texts of the date styles by format and local day: they name no time of
  // day, so one text serves the whole day, and a list's rows ask for them
  // one row at a time (each ICU format costs tens of microseconds).
  std::map<std::pair<std::string, int64_t>, std::string, std::less<>> dayTexts;
  // Texts of the other formats by kind, format and instant: a list lays out
  // and draws each row's time more than once and scrolls back to its rows,
  // and an instant always gives the same text until the locale or zone moves.
  std::map<InstantKey<std::string>, std::string, InstantLess> instantTexts;
};

constexpr size_t kMostDayTexts = 256;
constexpr size_t kMostInstantTexts = 512;

// A function-local static is built on first use, and C++ makes that first use safe across threads.
Environment& env() {
  static Environment e;
  return e;
}

// Both under env().mutex.
icu::Locale locale() {
  auto& e = env();
  return e.localeId ? icu::Locale::createCanonical(e.localeId->c_str()) : icu::Locale::getDefault();
}
// The caller owns the result. For an id it does not know, ICU returns its unknown zone, which
// behaves like GMT, rather than null.
icu::TimeZone* newTimeZone() {
  auto& e = env();
  if (e.timeZoneId) return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*e.timeZoneId));
  return icu::TimeZone::createDefault();
}

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// ICU's UDate is a double counting milliseconds since 1970.
UDate toUDate(Date date) {
  return std::chrono::duration<double, std::milli>(date.time_since_epoch()).count();
}

Date fromUDate(UDate ms) {
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double, std::milli>(ms)));
}

// The cached formatter for a format; created on first use. Caller holds the mutex.
icu::DateFormat* formatter(Kind kind, std::string_view format) {
  auto& e = env();
  // The kind is part of the key because one pattern can serve two kinds: "yyyyMMdd" is used as
  // both Fixed and Gregorian, and these may differ in calendar.
  std::string key = std::to_string(static_cast<int>(kind)) + '|' + std::string(format);
  auto it = e.formatters.find(key);
  if (it != e.formatters.end()) return it->second.get();

  UErrorCode status = U_ZERO_ERROR;
  icu::Locale loc = kind == Kind::Posix ? icu::Locale("en_US_POSIX") : locale();
  std::unique_ptr<icu::DateFormat> df;
  icu::UnicodeString pattern =
      icu::UnicodeString::fromUTF8(icu::StringPiece(format.data(), static_cast<int32_t>(format.size())));
  switch (kind) {
    case Kind::Template: {
      // The pattern's letters only name the wanted fields here; "d MMM" can come back as "MMM d"
      // for US English.
      std::unique_ptr<icu::DateTimePatternGenerator> gen(
          icu::DateTimePatternGenerator::createInstance(loc, status));
      if (U_SUCCESS(status)) {
        // Keep the field widths asked for ("hh" stays two digits), as the phone does.
        icu::UnicodeString best = gen->getBestPattern(pattern, UDATPG_MATCH_ALL_FIELDS_LENGTH, status);
        if (U_SUCCESS(status)) pattern = best;
      }
      // ICU calls do nothing when handed a failed status, so it is cleared before building the
      // formatter. If no best pattern was found, the requested one is used as it stands.
      status = U_ZERO_ERROR;
      df = std::make_unique<icu::SimpleDateFormat>(pattern, loc, status);
      break;
    }
    case Kind::Fixed:
    case Kind::Posix:
      df = std::make_unique<icu::SimpleDateFormat>(pattern, loc, status);
      break;
    // Some locales default to another calendar, such as the Buddhist one for Thai, whose year
    // numbers differ. Replacing the calendar keeps the year Gregorian while the rest still follows
    // the locale.
    case Kind::Gregorian: {
      auto sdf = std::make_unique<icu::SimpleDateFormat>(pattern, loc, status);
      UErrorCode calStatus = U_ZERO_ERROR;
      auto* cal = new icu::GregorianCalendar(loc, calStatus);
      // adoptCalendar takes ownership, so the calendar is deleted by hand only when it is not
      // handed over.
      if (U_SUCCESS(calStatus))
        sdf->adoptCalendar(cal);
      else
        delete cal;
      df = std::move(sdf);
      break;
    }
    case Kind::DateStyle:
      // Any style word other than "medium" gives the short style. This call reports failure by a
      // null result, not by status, hence the null check below.
      df.reset(icu::DateFormat::createDateInstance(
          format == "medium" ? icu::DateFormat::kMedium : icu::DateFormat::kShort, loc));
      break;
  }
  if (!df || U_FAILURE(status)) {
    // Only a broken ICU installation gets here; fall back to a plain ISO form
    // rather than leaving screens without a date.
    status = U_ZERO_ERROR;
    df = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("yyyy-MM-dd HH:mm"),
                                                 icu::Locale::getRoot(), status);
  }
  // Zone and leniency are stored in the formatter's calendar, so both are set after the Gregorian
  // case has swapped it. Strict mode makes parsing refuse impossible dates such as 30 February.
  df->adoptTimeZone(newTimeZone());
  df->setLenient(false);
  // The map owns the formatter. The raw pointer lasts until a locale or zone change clears the
  // map, so it must not be kept after the lock is released.
  auto* raw = df.get();
  e.formatters.emplace(std::move(key), std::move(df));
  return raw;
}

// The day of `date` in the formatters' time zone, counted from 1970's first;
// false when the zone cannot say. Caller holds the mutex.
bool localDay(Date date, int64_t& day) {
  auto& tz = env().zone;
  if (!tz) tz.reset(newTimeZone());
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  const UDate at = toUDate(date);
  // The false says that the instant is in UTC, not local time. The raw and daylight offsets come
  // back separately, in milliseconds.
  tz->getOffset(at, false, raw, dst, status);
  if (U_FAILURE(status) || !std::isfinite(at)) return false;
  // Floor keeps days before 1970 whole: one millisecond before the epoch in UTC is day -1, not 0.
  // With a two-hour offset, 23:00 UTC on the first day gives 90000000 / 86400000, which is day 1.
  day = static_cast<int64_t>(std::floor((at + raw + dst) / (kSecondsPerDay * 1000)));
  return true;
}

std::string dateFormattingFormat(Kind kind, std::string_view fmt, Date date) {
  // The lock is held to the end, because the formatter is shared and ICU changes its calendar
  // while formatting.
  std::lock_guard lock(env().mutex);
  auto& e = env();
  int64_t day = 0;
  // If the local day cannot be found, byDay is false and the text is formatted without being
  // cached.
  const bool byDay = kind == Kind::DateStyle && localDay(date, day);
  if (byDay) {
    if (auto it = e.dayTexts.find(std::pair(std::string(fmt), day)); it != e.dayTexts.end())
      return it->second;
  }
  const UDate at = toUDate(date);
  // A NaN would compare as equivalent to any instant and break the map's ordering, so only finite
  // instants may become keys.
  const bool byInstant = kind != Kind::DateStyle && std::isfinite(at);
  if (byInstant) {
    if (auto it = e.instantTexts.find(InstantKey<std::string_view>{static_cast<int>(kind), fmt, at});
        it != e.instantTexts.end())
      return it->second;
  }
  icu::UnicodeString out;
  formatter(kind, fmt)->format(at, out);
  std::string text = utf8(out);
  if (byDay) {
    // A full cache is emptied as a whole before the insert, which bounds its size without tracking
    // use: with 256 texts held, the next new one leaves just itself.
    if (e.dayTexts.size() >= kMostDayTexts) e.dayTexts.clear();
    e.dayTexts.emplace(std::pair(std::string(fmt), day), text);
  }
  if (byInstant) {
    if (e.instantTexts.size() >= kMostInstantTexts) e.instantTexts.clear();
    e.instantTexts.emplace(InstantKey<std::string>{static_cast<int>(kind), std::string(fmt), at}, text);
  }
  return text;
}

std::optional<Date> parse(Kind kind, std::string_view fmt, std::string_view text) {
  std::lock_guard lock(env().mutex);
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition pos(0);
  UDate d = formatter(kind, fmt)->parse(s, pos);
  // The whole text must be used up: "20240305x" stops at index 8 of 9 and is refused. An error
  // index of -1 means no error, and empty text is refused too.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != s.length() || s.isEmpty()) return std::nullopt;
  return fromUDate(d);
}

Date now() {
  return platform::clock().now();
}

double secondsSince1970(Date d) {
  return std::chrono::duration<double>(d.time_since_epoch()).count();
}

// Today, yesterday, or neither, by local day numbers.
enum class DayKind { Today, Yesterday, Other };
DayKind dayKind(Date date) {
  int64_t day = currentTimeZoneDay(date);
  int64_t today = currentTimeZoneDay(now());
  if (day == today) return DayKind::Today;
  // Only a difference of exactly 1 is yesterday; tomorrow gives -1 and falls to Other.
  if (today - day == 1) return DayKind::Yesterday;
  return DayKind::Other;
}

std::string yesterdayAnd(std::string_view rest) {
  return localizedPhrase("ky_label_yesterday") + " " + std::string(rest);
}

// Today: the time; yesterday: the phrase and the time; otherwise `other`.
template <typename F>
std::string relativeDay(Date date, F other) {
  switch (dayKind(date)) {
    case DayKind::Today:
      return formattedTime(date);
    case DayKind::Yesterday:
      return yesterdayAnd(formattedTime(date));
    case DayKind::Other:
      break;
  }
  return other();
}

std::string countPhrase(int64_t count, std::string_view one, std::string_view many) {
  // The singular phrase is used as it stands, with no count filled in; the plural gets the count
  // both to choose its form and as its argument.
  if (count == 1) return localizedPhrase(one);
  return formatPhrase(localizedPluralPhrase(many, static_cast<double>(count)),
                      {PhraseArg(static_cast<long long>(count))});
}

}  // namespace

// Passing nullopt returns to ICU's default locale. The caches are emptied here and refill on
// demand.
void setFormattingLocale(std::optional<std::string> localeId) {
  std::lock_guard lock(env().mutex);
  env().localeId = std::move(localeId);
  env().formatters.clear();
  env().dayTexts.clear();
  env().instantTexts.clear();
  env().zone.reset();
}

void setFormattingTimeZone(std::optional<std::string> timeZoneId) {
  std::lock_guard lock(env().mutex);
  env().timeZoneId = std::move(timeZoneId);
  env().formatters.clear();
  env().dayTexts.clear();
  env().instantTexts.clear();
  env().zone.reset();
}

std::string formattingLocaleId() {
  std::lock_guard lock(env().mutex);
  // getName points into a temporary Locale, so the name is copied into the returned string before
  // that object goes.
  return locale().getName();
}

std::string formattedTime(Date date) {
  // This call takes the mutex itself, so it has to finish before the lock below, which guards only
  // the read of the locale. Upper-casing turns "am" into "AM" by that locale's rules.
  std::string s = formattedTimeOnly(date);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  {
    std::lock_guard lock(env().mutex);
    u.toUpper(locale());
  }
  return utf8(u);
}
std::string formattedTimeOnly(Date date) {
  return dateFormattingFormat(Kind::Template, "hh:mm a", date);
}
std::string formatted24HTimeOnly(Date date) {
  return dateFormattingFormat(Kind::Template, "HH:mm", date);
}
std::string formattedDateWithNoTime(Date date) {
  return dateFormattingFormat(Kind::DateStyle, "medium", date);
}
std::string formattedShortDateWithNoTime(Date date) {
  return dateFormattingFormat(Kind::DateStyle, "short", date);
}
std::string formattedDateOfWeek(Date date) {
  return dateFormattingFormat(Kind::Template, "EEEE", date);
}
std::string formattedDayAndMonth(Date date) {
  return dateFormattingFormat(Kind::Template, "d MMM", date);
}
std::string formattedDayAndDate(Date date) {
  return dateFormattingFormat(Kind::Template, "e, dd/MM/yyyy", date);
}
std::string formattedDDMMYY(Date date) {
  return dateFormattingFormat(Kind::Fixed, "ddMMyy", date);
}
std::string formattedDashedDDMMYYYY(Date date) {
  return dateFormattingFormat(Kind::Fixed, "dd-MM-yyyy", date);
}
std::string formattedMMDD(Date date) {
  return dateFormattingFormat(Kind::Fixed, "MM-dd", date);
}
// Writes a four-digit year. Unlike formattedYYYYMMDD it follows the locale's own calendar, so the
// two can give different years for one instant.
std::string formattedYYMMDD(Date date) {
  return dateFormattingFormat(Kind::Fixed, "yyyyMMdd", date);
}
std::string formattedDateOnly(Date date) {
  return dateFormattingFormat(Kind::Fixed, "dd", date);
}
std::string formattedMonthOnly(Date date) {
  return dateFormattingFormat(Kind::Fixed, "MMM", date);
}
std::string formattedYYYYMMDD(Date date) {
  return dateFormattingFormat(Kind::Gregorian, "yyyyMMdd", date);
}
std::string formattedYYYYDashMMDashDD(Date date) {
  return dateFormattingFormat(Kind::Gregorian, "yyyy-MM-dd", date);
}
std::string formattedYYYYDashMMDashDD24HTime(Date date) {
  return dateFormattingFormat(Kind::Gregorian, "yyyy-MM-dd HH:mm", date);
}

// The date and time are formatted apart, so only the time is upper-cased and the month name keeps
// its case.
std::string formattedDateWithTime(Date date) {
  return dateFormattingFormat(Kind::Template, "d MMM yyyy", date) + ", " + formattedTime(date);
}

std::string formattedMonthDayTime(Date date) {
  return formattedDayAndMonth(date) + ", " + formattedTime(date);
}

std::string formattedDateTimeForMessageHeaderView(Date date) {
  return relativeDay(date, [&] { return formattedDateWithTime(date); });
}

std::string formattedDateAndTime(Date date) {
  return relativeDay(date, [&] { return formattedDateWithNoTime(date) + " " + formattedTime(date); });
}

std::string formattedShortDateAndTime(Date date) {
  return relativeDay(date, [&] { return formattedShortDateWithNoTime(date) + " " + formattedTime(date); });
}

std::string formattedDateOfWeekAndTime(Date date) {
  return relativeDay(date, [&] { return formattedDateOfWeek(date) + " " + formattedTime(date); });
}

std::string formattedDateOrTime(Date date) {
  switch (dayKind(date)) {
    case DayKind::Today:
      return formattedTime(date);
    case DayKind::Yesterday:
      return localizedPhrase("ky_label_yesterday");
    case DayKind::Other:
      break;
  }
  return formattedShortDateWithNoTime(date);
}

std::string formattedDateTimeForForumList(Date date) {
  double sinceNow = secondsSince1970(date) - secondsSince1970(now());
  // Future dates also pass this test; a date exactly 86400 seconds old does not and gets month and
  // day.
  if (sinceNow > -kSecondsPerDay) return formattedTimeInterval(date);
  return formattedMMDD(date);
}

std::string formattedTimeInterval(Date date) {
  double s = secondsSince1970(date) - secondsSince1970(now());
  struct Unit {
    double seconds;
    const char* one;
    const char* many;
  };
  static constexpr Unit kUnits[] = {
      {31536000, "ky_time_year", "ky_time_years"}, {2592000, "ky_time_month", "ky_time_months"},
      {86400, "ky_time_day", "ky_time_days"},      {3600, "ky_time_hour", "ky_time_hours"},
      {60, "ky_time_minute", "ky_time_minutes"},
  };
  // Units run from largest to smallest and the first that fits at least once wins. For s = -7200
  // the day gives floor(0.08) = 0, then the hour gives 2, so the plural hour phrase is used.
  // Anything under a minute old, or in the future, reaches the phrase after the loop.
  for (const auto& unit : kUnits) {
    double count = std::floor(s / -unit.seconds);
    if (count >= 1) return countPhrase(static_cast<int64_t>(count), unit.one, unit.many);
  }
  return localizedPhrase("ky_comment_just_now");
}

// Packs the date into one decimal number, so 5 March 2024 becomes 20240305. Reading stops at the
// first character that is not an ASCII digit, and text that starts with one gives 0.
int64_t formattedYYYYMMDDTimestamp(Date date) {
  std::string digits = formattedYYYYMMDD(date);
  int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Seconds to add to UTC for local time now, daylight saving included. If ICU fails, the result is
// 0, as for UTC.
double timezoneOffset() {
  std::lock_guard lock(env().mutex);
  auto& tz = env().zone;
  if (!tz) tz.reset(newTimeZone());
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  tz->getOffset(toUDate(now()), false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  return (raw + dst) / 1000.0;
}

int64_t currentTimeZoneDay(Date date) {
  return static_cast<int64_t>((secondsSince1970(date) + timezoneOffset()) / kSecondsPerDay);
}

bool isToday(Date date) {
  return dayKind(date) == DayKind::Today;
}
bool isYesterday(Date date) {
  return dayKind(date) == DayKind::Yesterday;
}

int currentTimeZoneWeek(Date date) {
  std::lock_guard lock(env().mutex);
  UErrorCode status = U_ZERO_ERROR;
  // createInstance takes ownership of the zone it is given, so it gets a new one and not the
  // cached env().zone, which would otherwise be freed twice.
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(newTimeZone(), locale(), status));
  if (U_FAILURE(status)) return 0;
  cal->setTime(toUDate(date), status);
  int week = cal->get(UCAL_WEEK_OF_MONTH, status);
  return U_SUCCESS(status) ? week : 0;
}

bool isThisWeek(Date date) {
  return currentTimeZoneWeek(now()) - currentTimeZoneWeek(date) < 2;
}

std::optional<Date> dateFromYYYYMMDD(std::string_view text) {
  return parse(Kind::Gregorian, "yyyyMMdd", text);
}

// Reverses formattedYYYYMMDDTimestamp by parsing the decimal digits: 20240305 becomes "20240305"
// and then a date.
std::optional<Date> dateFromYYYYMMDDTimestamp(int64_t timestamp) {
  return dateFromYYYYMMDD(std::to_string(timestamp));
}

std::optional<Date> dateFromDDMMYYYY(std::string_view text) {
  return parse(Kind::Gregorian, "dd/MM/yyyy", text);
}

std::optional<Date> dateWithFormatYYYYMMDD(std::string_view text) {
  return dateFromYYYYMMDD(text);
}

std::optional<Date> compileDate() {
  // __DATE__ pads a one-digit day with a space ("Dec  7 2026").
  std::string d = __DATE__;
  std::string collapsed;
  for (char c : d) {
    // Skips a space that follows another, so the day always has one space before it, as the
    // pattern does.
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed += c;
  }
  // The compiler writes English month names whatever the user's locale, which is why this uses the
  // Posix kind.
  return parse(Kind::Posix, "MMM d yyyy HH:mm:ss", collapsed + " " + __TIME__);
}

namespace {
// Index 0 is AM and 1 is PM. English symbols stand in if ICU fails, and an index beyond the
// locale's list gives an empty string.
std::string amPm(int index) {
  std::lock_guard lock(env().mutex);
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale(), status);
  if (U_FAILURE(status)) return index == 0 ? "AM" : "PM";
  int32_t count = 0;
  // The array belongs to symbols, so the chosen entry is copied out before that object is
  // destroyed.
  const icu::UnicodeString* strings = symbols.getAmPmStrings(count);
  return index < count ? utf8(strings[index]) : std::string();
}
}  // namespace

std::string AMSymbolForCurrentLocale() {
  return amPm(0);
}
std::string PMSymbolForCurrentLocale() {
  return amPm(1);
}

}  // namespace tolvan
