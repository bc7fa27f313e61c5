/*
 * Works out when a programme starts and derives its reminder key from that start. updateWithDate()
 * reads the entry, checks the clock text with parseClock(), and lets startOnPartnerClock() combine
 * the viewer's calendar date with the partner's hour and minute. The resulting dateTime is what
 * the other methods depend on: without it isUpcoming() is false and keyForSchedule() gives none.
 */
#include "videochannel/KWZeltSchedule.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/foundation/OutsideTime.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

// "HH:mm" with two digits each, hours 00-23 and minutes 00-59.
bool parseClock(const std::string& text, int& hour, int& minute) {
  // The length is tested first so that the fixed indexes below are valid; "9:05" fails here. The
  // outputs may be written even when the result is false: "24:00" sets the hour to 24 before the
  // range test refuses it.
  if (text.size() != 5 || text[2] != ':') return false;
  for (size_t i : {0u, 1u, 3u, 4u})
    if (text[i] < '0' || text[i] > '9') return false;
  hour = (text[0] - '0') * 10 + (text[1] - '0');
  minute = (text[3] - '0') * 10 + (text[4] - '0');
  return hour < 24 && minute < 60;
}

// The caller owns the zone. ICU answers an unknown id with a zone that behaves as GMT, not with
// null.
std::unique_ptr<icu::TimeZone> zone(const std::string& id) {
  if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

std::optional<platform::WallTime> startOnPartnerClock(platform::WallTime day, int hour, int minute,
                                                      const std::string& viewerTimeZone) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the zone, hence release(). ICU calls do nothing once `status`
  // holds a failure, so the single test at the end covers the whole sequence.
  icu::GregorianCalendar viewer(zone(viewerTimeZone).release(), status);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(day.time_since_epoch()).count();
  viewer.setTime(static_cast<UDate>(ms), status);
  const int32_t year = viewer.get(UCAL_YEAR, status);
  const int32_t month = viewer.get(UCAL_MONTH, status);
  const int32_t date = viewer.get(UCAL_DATE, status);
  icu::GregorianCalendar partner(zone(KWZeltScheduleDetail::kPartnerTimeZone).release(), status);
  // A new calendar holds the current time, and set() does not touch the milliseconds; without
  // clear() they would leak into the start. For 1 June and 20:00 the result is 13:00 UTC.
  partner.clear();
  partner.set(year, month, date, hour, minute, 0);
  const UDate start = partner.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  // A start past what the clock holds is none.
  return platform::wallTimeFromMilliseconds(start);
}

std::string text(const nlohmann::json& info, const char* key) {
  auto it = info.find(key);
  if (it == info.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // Unsigned is tested first because is_number_integer() is also true for unsigned values, and
  // those above the int64_t range need the wider type. Fractions, booleans and null read as empty.
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}

}  // namespace

KW_JSON_SCHEMA(KWZeltGame, kwProperty(&KWZeltGame::gameID, "game_id"),
               kwProperty(&KWZeltGame::gameAlias, "game_alias"),
               kwProperty(&KWZeltGame::gameIcon, "game_icon"), kwProperty(&KWZeltGame::title, "game_title"))

void KWZeltScheduleDetail::updateWithDate(platform::WallTime day,
                                          std::shared_ptr<const KWZeltScheduleChannel> scheduleChannel,
                                          const nlohmann::json& info, const std::string& viewerTimeZone) {
  // The channel is set before the entry is examined, so an entry that is not an object still
  // leaves the programme with its channel.
  channel = std::move(scheduleChannel);
  if (!info.is_object()) return;
  title = text(info, "title");
  scheduleId = text(info, "schedule_id");
  // Clearing first keeps a reused detail from holding its former start when the new time is
  // missing or malformed.
  dateTime.reset();
  auto time = info.find("time");
  int hour = 0, minute = 0;
  if (time == info.end() || !time->is_string() || !parseClock(time->get<std::string>(), hour, minute)) return;
  dateTime = startOnPartnerClock(day, hour, minute, viewerTimeZone);
}

bool KWZeltScheduleDetail::isUpcoming() const {
  return dateTime && *dateTime > platform::clock().now();
}

std::optional<std::string> KWZeltScheduleDetail::keyForSchedule(const std::string& region) const {
  if (!dateTime) return std::nullopt;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(*dateTime);
  std::tm utc{};
  // The broken-down time is UTC whatever the device's zone, which makes the literal "+0000" below
  // true and the key the same on any clock.
  gmtime_r(&seconds, &utc);
  char when[40];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S +0000", &utc);
  // Without a channel the middle part is empty, and the two dots stand side by side.
  return region + "." + (channel ? channel->channelId : std::string()) + "." + when;
}

}  // namespace tolvan
