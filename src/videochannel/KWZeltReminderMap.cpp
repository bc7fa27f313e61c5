/*
 * Builds the reminder record of a programme and keeps such records by user id and schedule key.
 * put() takes the key from the record itself, and fromJSON() goes through put(), so a stored
 * record stands under its own scheduleKey. Removing and dropping differ in what they leave:
 * remove() may leave a user with an empty map, which dropStarted() later erases.
 */
#include "videochannel/KWZeltReminderMap.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

namespace tolvan {

std::optional<KWZeltScheduleNotification> kwZeltScheduleNotificationWithDetail(
    const KWZeltScheduleDetail& detail, const std::string& region) {
  auto key = detail.keyForSchedule(region);
  if (!key || !detail.dateTime) return std::nullopt;
  KWZeltScheduleNotification out;
  out.date = *detail.dateTime;
  out.title = detail.title;
  out.scheduleKey = *key;
  // A programme without a channel, or a channel without a game, still gives a record; the texts
  // concerned are not filled in.
  if (detail.channel) {
    out.channelID = detail.channel->channelId;
    if (detail.channel->game) out.gameAlias = detail.channel->game->gameAlias;
  }
  return out;
}

const KWZeltReminderMap::UserReminders* KWZeltReminderMap::remindersOf(uint64_t userID) const {
  auto it = users_.find(userID);
  return it == users_.end() ? nullptr : &it->second;
}

bool KWZeltReminderMap::contains(uint64_t userID, const std::string& key) const {
  // Both an unknown user and a user without this key give false.
  auto reminders = remindersOf(userID);
  return reminders && reminders->count(key);
}

void KWZeltReminderMap::put(uint64_t userID, KWZeltScheduleNotification reminder) {
  auto key = reminder.scheduleKey;
  users_[userID][key] = std::move(reminder);
}

bool KWZeltReminderMap::remove(uint64_t userID, const std::string& key) {
  auto it = users_.find(userID);
  return it != users_.end() && it->second.erase(key) > 0;
}

bool KWZeltReminderMap::dropStarted(platform::WallTime now) {
  bool removed = false;
  for (auto user = users_.begin(); user != users_.end();) {
    // The comparison includes equality, so with `now` at 100 a reminder at 100 goes and one at 300
    // stays.
    removed |= std::erase_if(user->second, [now](const auto& entry) { return entry.second.date <= now; }) > 0;
    // A user who was already empty is erased as well, but that alone does not make the result
    // true.
    user = user->second.empty() ? users_.erase(user) : std::next(user);
  }
  return removed;
}

nlohmann::json KWZeltReminderMap::toJSON() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [user, reminders] : users_) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [key, reminder] : reminders) list[key] = reminder.toJSON();
    // JSON object keys are text, so the id is written in decimal and read back with stoull.
    out[std::to_string(user)] = std::move(list);
  }
  return out;
}

KWZeltReminderMap KWZeltReminderMap::fromJSON(const nlohmann::json& value) {
  KWZeltReminderMap map;
  if (!value.is_object()) return map;
  for (const auto& [userText, reminders] : value.items()) {
    uint64_t user = 0;
    try {
      size_t used = 0;
      user = std::stoull(userText, &used);
      if (used != userText.size()) continue;
    } catch (const std::exception&) {
      continue;
    }
    // A user whose value is an empty object passes this test but gets no put(), so they are absent
    // from the map read back.
    if (!reminders.is_object()) continue;
    for (const auto& [key, reminder] : reminders.items())
      if (auto r = KWZeltScheduleNotification::fromJSON(reminder); r && r->scheduleKey == key)
        map.put(user, std::move(*r));
  }
  return map;
}

}  // namespace tolvan
