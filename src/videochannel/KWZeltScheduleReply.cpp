/*
 * Reads the partner's nested reply into the schedule of one game in two passes. The first walks
 * days, games, channels and programmes, and files each programme through `place` under the
 * viewer's day of its start, noting the order in which channels appear. The second sorts
 * programmes by start and channels by title, then lists the days. The day containers can differ:
 * sortedDateChannelMap also keeps days of the reply that ended up without channels, while
 * sortedDate follows dateChannelDetailMap.
 */
#include "videochannel/KWZeltScheduleReply.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/foundation/OutsideTime.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

// "yyyy-MM-dd" exactly, at midnight on the viewer's clock.
std::optional<platform::WallTime> parseDay(const nlohmann::json& value, const std::string& viewerTimeZone) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  // Length, dashes and digits are checked before anything is converted, so the substr() positions
  // exist and stoi() gets digits alone and cannot throw.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)),
            day = std::stoi(text.substr(8, 2));
  // This is a coarse range; whether the month has that day is left to the calendar.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone* zone = viewerTimeZone.empty()
                            ? icu::TimeZone::createDefault()
                            : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(viewerTimeZone));
  icu::GregorianCalendar calendar(zone, status);
  // A lenient calendar would roll 30 February 2026 over to 2 March. With leniency off, getTime()
  // reports a failure instead.
  calendar.setLenient(false);
  calendar.clear();
  // ICU counts months from 0, so June is 5.
  calendar.set(year, month - 1, day, 0, 0, 0);
  const UDate midnight = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;  // e.g. the 31st of April
  // A day past what the clock holds (the year 9999) is none.
  return platform::wallTimeFromMilliseconds(midnight);
}

std::unique_ptr<icu::TimeZone> viewerZone(const std::string& viewerTimeZone) {
  return std::unique_ptr<icu::TimeZone>(
      viewerTimeZone.empty() ? icu::TimeZone::createDefault()
                             : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(viewerTimeZone)));
}

// Midnight of the viewer's day that holds `moment`.
std::optional<platform::WallTime> viewerDayOf(platform::WallTime moment, const std::string& viewerTimeZone) {
  // The moment is turned into calendar fields in the viewer's zone, and the same date is set again
  // at 00:00:00. For 03:00 UTC on 1 June in New York that is 23:00 on 31 May, so the result is
  // 04:00 UTC on 31 May. Working through the fields and not subtracting hours keeps this right on
  // days that are not 24 hours long.
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(viewerZone(viewerTimeZone).release(), status);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  calendar.setTime(static_cast<UDate>(ms), status);
  const int32_t year = calendar.get(UCAL_YEAR, status), month = calendar.get(UCAL_MONTH, status),
                date = calendar.get(UCAL_DATE, status);
  calendar.clear();
  calendar.set(year, month, date, 0, 0, 0);
  const UDate midnight = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  // A day past what the clock holds is none.
  return platform::wallTimeFromMilliseconds(midnight);
}

// A null value counts as missing, and anything but an object has no members, so callers can chain
// lookups without checking types. The pointer refers into `object` and lives no longer than it
// does.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string zeltScheduleReplyText(const nlohmann::json& object, const char* key) {
  const auto* value = member(object, key);
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  // The unsigned reading comes first and the signed one then picks up negatives such as -1. A
  // value neither helper accepts becomes empty text.
  if (auto u = jsonUInt64(*value)) return std::to_string(*u);
  if (auto i = jsonInt64(*value)) return std::to_string(*i);
  return {};
}

}  // namespace

platform::Result<KWZeltSchedule> kwZeltScheduleFromReply(const nlohmann::json& reply,
                                                         const std::string& gameAlias,
                                                         const std::string& viewerTimeZone) {
  const auto* days = member(reply, "v2");
  // A missing or null "v2" is an error, whereas a "v2" that is no array gives an empty schedule
  // and success.
  if (!days) return KWErrorUtility::nilResultError();
  KWZeltSchedule schedule;
  if (!days->is_array()) return schedule;
  // Programmes start at instants (the partner's day and clock); a person
  // reads them under the day of their own clock, so each goes under the
  // viewer's day of its start: a show at 23:30 on the partner's clock may be
  // tomorrow's. One without a start stays under the schedule's day.
  // Channels of a day in order of first appearance; sorted by title below.
  std::map<platform::WallTime, std::vector<std::shared_ptr<const KWZeltScheduleChannel>>> channelsOfDay;
  // Returns the programme list of a channel on a day, creating it when needed, and lists the
  // channel once per day. When the reply repeats a channel id within a day, the first channel
  // object stays listed, so its title decides the sorting, while channelMap holds the last one.
  auto place =
      [&](platform::WallTime viewerDay,
          const std::shared_ptr<const KWZeltScheduleChannel>& channel) -> std::vector<KWZeltScheduleDetail>& {
    auto& byChannel = schedule.dateChannelDetailMap[viewerDay];
    auto [it, added] = byChannel.try_emplace(channel->channelId);
    auto& listed = channelsOfDay[viewerDay];
    // A newly added id cannot be listed yet, so the search is skipped for it.
    if (added || std::none_of(listed.begin(), listed.end(),
                              [&](const auto& c) { return c->channelId == channel->channelId; }))
      listed.push_back(channel);
    return it->second;
  };
  for (const auto& dayEntry : *days) {
    const auto* dayText = member(dayEntry, "day");
    const auto* games = member(dayEntry, "games");
    auto day = dayText ? parseDay(*dayText, viewerTimeZone) : std::nullopt;
    // A day that passes gets its sortedDateChannelMap entry before its games are read, so it keeps
    // an empty list even if none of them has the alias.
    if (!day || !games || !games->is_array()) continue;
    (void)schedule.sortedDateChannelMap[*day];
    for (const auto& gameEntry : *games) {
      const auto* alias = member(gameEntry, "game_alias");
      if (!alias || !alias->is_string() || alias->get<std::string>() != gameAlias) continue;
      auto game = KWJSONAdaptor::modelOfClass<KWZeltGame>(gameEntry);
      // One unreadable game of the alias fails the whole reply, and the days read so far are
      // discarded.
      if (!game) return KWErrorUtility::nilResultErrorWithDescription("game is unparesable");
      auto shared = std::make_shared<const KWZeltGame>(std::move(*game));
      // The game of the last matching entry stays here, while channels keep the game object of
      // their own entry.
      schedule.game = shared;
      const auto* channels = member(gameEntry, "channels");
      if (!channels || !channels->is_array()) continue;
      for (const auto& channelEntry : *channels) {
        const auto* details = member(channelEntry, "details");
        // The id has to be present but may still read as empty, for instance from an out-of-range
        // number; the channel is then filed under the empty id.
        if (!member(channelEntry, "channel_id") || !details || !details->is_array()) continue;
        auto channel = std::make_shared<KWZeltScheduleChannel>();
        channel->channelId = zeltScheduleReplyText(channelEntry, "channel_id");
        channel->channelTitle = zeltScheduleReplyText(channelEntry, "channel_title");
        channel->game = shared;
        schedule.channelMap[channel->channelId] = channel;
        // Without this a channel that has no programmes would be missing from the day, because the
        // loop below would not call `place`.
        if (details->empty()) (void)place(*day, channel);
        for (const auto& entry : *details) {
          KWZeltScheduleDetail programme;
          // `*day` is midnight in the viewer's zone, and passing the same zone lets
          // updateWithDate() read the same calendar date back from it. For Singapore, 1 June at
          // 23:30 becomes 16:30 UTC, which is 00:30 on 2 June there, so the programme goes under 2
          // June.
          programme.updateWithDate(*day, channel, entry, viewerTimeZone);
          const auto viewerDay = programme.dateTime ? viewerDayOf(*programme.dateTime, viewerTimeZone) : day;
          // When the viewer's day cannot be worked out, the programme falls back to the schedule's
          // day.
          place(viewerDay.value_or(*day), channel).push_back(std::move(programme));
        }
      }
    }
  }
  for (auto& [day, byChannel] : schedule.dateChannelDetailMap) {
    for (auto& [id, programmes] : byChannel)
      std::stable_sort(programmes.begin(), programmes.end(), [](const auto& a, const auto& b) {
        // Programmes without a start come first, and two of them compare as equal, so the stable
        // sort keeps their order in the reply. A list of 20:00, none, 08:00 becomes none, 08:00,
        // 20:00.
        return a.dateTime.has_value() && b.dateTime.has_value() ? *a.dateTime < *b.dateTime
                                                                : !a.dateTime && b.dateTime;
      });
    auto dayChannels = channelsOfDay[day];
    std::stable_sort(dayChannels.begin(), dayChannels.end(),
                     [](const auto& a, const auto& b) { return a->channelTitle < b->channelTitle; });
    // This may create the entry, since a programme can move to a day that the reply itself does
    // not have.
    auto& ids = schedule.sortedDateChannelMap[day];
    ids.clear();
    for (const auto& channel : dayChannels) ids.push_back(channel->channelId);
  }
  // The map iterates in ascending order, so the dates come out sorted. Days that received no
  // channel are left out.
  for (const auto& [day, channels] : schedule.dateChannelDetailMap) schedule.sortedDate.push_back(day);
  return schedule;
}

}  // namespace tolvan
