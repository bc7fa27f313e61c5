#pragma once
// The user's switches for the local reminders the features schedule, as the
// server stores them: a bit of a flag word of the user's settings. A feature
// names its own switch (its type, bit and value while the server has sent
// no word of that type); the session's user-setting manager provides the
// answers.

#include <cstdint>

namespace tolvan {

struct KWNotificationSwitch {
  uint32_t type = 0;
  uint32_t bit = 0;
  bool byDefault = true;
};

class KWNotificationSettings {
 public:
  virtual ~KWNotificationSettings() = default;
  virtual bool allowsNotification(const KWNotificationSwitch& reminder) const = 0;
};

}  // namespace tolvan
