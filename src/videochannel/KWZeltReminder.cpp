/*
 * Turns a programme into a reminder record, carries the record through JSON and a notification
 * payload, and keeps the records of several users. payload() wraps toJSON(), and fromPayload()
 * unwraps it again and hands the inner object to fromJSON(), so both directions share one format.
 * The map stores that same record format under user and key. The map key repeats the record's own
 * scheduleKey: put() derives it from the record, and the map's fromJSON() refuses an entry where
 * the two differ.
 */
#include "videochannel/KWZeltReminder.h"

#include <chrono>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace tolvan {

namespace {

using nlohmann::json;

// A missing member and one that is not text both read as empty, so callers test for empty instead
// of telling the two apart.
std::string text(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> seconds(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    size_t used = 0;
    // stod stops at the first character it cannot use and throws when there is no number or it is
    // out of range. Comparing `used` with the length refuses "12abc", where it would stop at 2 of
    // 5 characters.
    try {
      double d = std::stod(s, &used);
      if (used == s.size()) return d;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<KWZeltReminder> KWZeltReminder::fromScheduleDetail(const KWZeltScheduleDetail& detail,
                                                                 const std::string& region) {
  auto key = detail.keyForSchedule(region);
  // keyForSchedule() already returns none without a start; the test of dateTime keeps the
  // dereference below valid on its own.
  if (!key || !detail.dateTime) return std::nullopt;
  KWZeltReminder out;
  out.date = *detail.dateTime;
  out.title = detail.title;
  out.scheduleKey = *key;
  // Channel and game may each be missing. The reminder is still made, with the matching texts left
  // empty.
  if (detail.channel) {
    out.channelID = detail.channel->channelId;
    if (detail.channel->game) out.gameAlias = detail.channel->game->gameAlias;
  }
  return out;
}

json KWZeltReminder::toJSON() const {
  const double secs = std::chrono::duration<double>(date.time_since_epoch()).count();
  return {{"scheduleKey", scheduleKey},
          {"title", title},
          {"date", secs},
          {"gameAlias", gameAlias},
          {"channelID", channelID}};
}

std::optional<KWZeltReminder> KWZeltReminder::fromJSON(const json& value) {
  if (!value.is_object()) return std::nullopt;
  auto date = value.find("date");
  if (date == value.end()) return std::nullopt;
  auto secs = seconds(*date);
  // stod also reads "nan" and "inf" as numbers, so finiteness is tested here, before the value is
  // converted to clock ticks.
  if (!secs || !std::isfinite(*secs) || std::fabs(*secs) > 1e12) return std::nullopt;
  KWZeltReminder out;
  out.date = platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(*secs)));
  out.scheduleKey = text(value, "scheduleKey");
  // The key is required because the map files reminders by it. Title, alias and channel may be
  // missing and then stay empty.
  if (out.scheduleKey.empty()) return std::nullopt;
  out.title = text(value, "title");
  out.gameAlias = text(value, "gameAlias");
  out.channelID = text(value, "channelID");
  return out;
}

json KWZeltReminder::payload() const {
  return {{"data", {{"type", kKWZeltReminderPayloadType}, {"data", toJSON()}}}};
}

std::optional<KWZeltReminder> KWZeltReminder::fromPayload(const json& payload) {
  if (!payload.is_object()) return std::nullopt;
  auto data = payload.find("data");
  // A missing or non-text type reads as empty and so fails the comparison like any other type.
  if (data == payload.end() || !data->is_object() || text(*data, "type") != kKWZeltReminderPayloadType)
    return std::nullopt;
  auto inner = data->find("data");
  return inner == data->end() ? std::nullopt : fromJSON(*inner);
}

// Null means the user has no entry, while a pointer to an empty map is possible after remove().
// The pointer refers into users_, so it must not be kept past a dropStarted() that erases the
// user.
const KWZeltReminderMap::UserReminders* KWZeltReminderMap::remindersOf(uint64_t userID) const {
  auto it = users_.find(userID);
  return it == users_.end() ? nullptr : &it->second;
}

bool KWZeltReminderMap::contains(uint64_t userID, const std::string& key) const {
  auto reminders = remindersOf(userID);
  return reminders && reminders->count(key);
}

void KWZeltReminderMap::put(uint64_t userID, KWZeltReminder reminder) {
  auto key = reminder.scheduleKey;
  // The first reminder of a user creates their entry, and a second one with the same key replaces
  // the first.
  users_[userID][key] = std::move(reminder);
}

bool KWZeltReminderMap::remove(uint64_t userID, const std::string& key) {
  auto it = users_.find(userID);
  return it != users_.end() && it->second.erase(key) > 0;
}

bool KWZeltReminderMap::dropStarted(platform::WallTime now) {
  bool removed = false;
  for (auto user = users_.begin(); user != users_.end();) {
    // `|=` evaluates its right side even when `removed` is already true, so the erase runs for
    // each user; a short-circuiting `||` would skip the later ones.
    removed |= std::erase_if(user->second, [now](const auto& entry) { return entry.second.date <= now; }) > 0;
    // The loop header does not advance, because erase() invalidates the current iterator and
    // returns the next one.
    user = user->second.empty() ? users_.erase(user) : std::next(user);
  }
  return removed;
}

json KWZeltReminderMap::toJSON() const {
  // Starting from an object makes an empty map write {} and not null, which is what a default json
  // value would give.
  json out = json::object();
  for (const auto& [user, reminders] : users_) {
    json list = json::object();
    for (const auto& [key, reminder] : reminders) list[key] = reminder.toJSON();
    out[std::to_string(user)] = std::move(list);
  }
  return out;
}

KWZeltReminderMap KWZeltReminderMap::fromJSON(const json& value) {
  KWZeltReminderMap map;
  if (!value.is_object()) return map;
  for (const auto& [userText, reminders] : value.items()) {
    uint64_t user = 0;
    try {
      size_t used = 0;
      user = std::stoull(userText, &used);
      // stoull accepts a leading number, so "7x" gives 7 with one character used and is skipped
      // here.
      if (used != userText.size()) continue;
    } catch (const std::exception&) {
      continue;
    }
    if (!reminders.is_object()) continue;
    for (const auto& [key, reminder] : reminders.items())
      if (auto r = KWZeltReminder::fromJSON(reminder); r && r->scheduleKey == key)
        map.put(user, std::move(*r));
  }
  return map;
}

}  // namespace tolvan
