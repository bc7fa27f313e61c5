#pragma once
// A schedule reminder: the programme's start, title and key, its game and
// live channel; the payload of its local notification ({"data": {"type":
// "kesklive", "data": <the reminder>}}), which the notification handling
// reads back; and the reminders of every user of the device, each user's
// apart (a user only ever sees and arms their own).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "videochannel/KWZeltSchedule.h"

namespace tolvan {

inline constexpr const char* kKWZeltReminderPayloadType = "kesklive";

struct KWZeltReminder {
  platform::WallTime date;  // the programme's start: the reminder fires then
  std::string title;
  std::string scheduleKey;
  std::string gameAlias;
  std::string channelID;

  // None for a programme without a start (it has no key).
  static std::optional<KWZeltReminder> fromScheduleDetail(const KWZeltScheduleDetail& detail,
                                                          const std::string& region);
  // The five keys; "date" as seconds since 1970 (a floating number).
  nlohmann::json toJSON() const;
  // "date" may be a number or numeric text; none without a date or a key.
  static std::optional<KWZeltReminder> fromJSON(const nlohmann::json& value);

  nlohmann::json payload() const;
  // The reminder of a payload of this type; none for any other payload.
  static std::optional<KWZeltReminder> fromPayload(const nlohmann::json& payload);
};

// User id -> schedule key -> reminder.
class KWZeltReminderMap {
 public:
  using UserReminders = std::map<std::string, KWZeltReminder>;

  const UserReminders* remindersOf(uint64_t userID) const;
  bool contains(uint64_t userID, const std::string& key) const;
  void put(uint64_t userID, KWZeltReminder reminder);
  // True when there was one.
  bool remove(uint64_t userID, const std::string& key);
  // Drops every reminder due at `now` or before, then every user left with
  // none; true when a reminder went.
  bool dropStarted(platform::WallTime now);
  const std::map<uint64_t, UserReminders>& users() const { return users_; }

  // {"<user id>": {"<key>": reminder}}; entries that do not read are skipped.
  nlohmann::json toJSON() const;
  static KWZeltReminderMap fromJSON(const nlohmann::json& value);

 private:
  std::map<uint64_t, UserReminders> users_;
};

}  // namespace tolvan
