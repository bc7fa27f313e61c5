#pragma once
// Where the notification centre shows the local notifications it delivers:
// the desktop's notification service, the log, or a test's record.

#include <string>

#include "platform/notifications/NotificationCenter.h"

namespace platform::notifications {

class LocalNotificationSink {
 public:
  virtual ~LocalNotificationSink() = default;
  // A delivered notification, shown now (main loop).
  virtual void present(const LocalNotification& notification) = 0;
  // The owner's delivered notifications were cancelled: take away what is
  // still shown of them, and only theirs.
  virtual void withdraw(const std::string& /*owner*/) {}
};

}  // namespace platform::notifications
