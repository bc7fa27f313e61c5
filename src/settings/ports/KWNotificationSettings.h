#pragma once
// The user's switches for the local reminders the features schedule, as the
// server stores them. The session's user-setting manager provides it.

namespace tolvan {

class KWNotificationSettings {
 public:
  virtual ~KWNotificationSettings() = default;
  // The reminder at the end of a lucky draw's cooldown (on by default).
  virtual bool allowLuckyDrawNotification() const = 0;
};

}  // namespace tolvan
