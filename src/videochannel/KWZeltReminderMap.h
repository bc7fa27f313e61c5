#pragma once
// Schedule reminders: the record made from a programme (its payload is
// deeplink/KWZeltScheduleNotification) and the reminders of every user of
// the device, each user's apart (a user only ever sees and arms their own).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "deeplink/KWZeltScheduleNotification.h"
#include "platform/foundation/Clock.h"
#include "videochannel/KWZeltSchedule.h"

namespace tolvan {

// The reminder of a programme seen in `region`; none for a programme
// without a start (it has no key).
std::optional<KWZeltScheduleNotification> kwZeltScheduleNotificationWithDetail(
    const KWZeltScheduleDetail& detail, const std::string& region);

// User id -> schedule key -> reminder.
class KWZeltReminderMap {
 public:
  using UserReminders = std::map<std::string, KWZeltScheduleNotification>;

  const UserReminders* remindersOf(uint64_t userID) const;
  bool contains(uint64_t userID, const std::string& key) const;
  void put(uint64_t userID, KWZeltScheduleNotification reminder);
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
