#pragma once
// Local notifications on the desktop: shown by the session's notification
// service (libnotify over D-Bus) when a session bus is reachable and the
// service answers; otherwise, or when the service refuses one, handed to
// the fallback (the app logs them). A shown notification the user clicks is
// handed to `opened` on the main loop. The service's replies (clicks,
// closes) arrive in glib's default main context, which this sink turns from
// a main-loop timer only while it has notifications on the desktop; the app
// runs no glib main loop of its own.
//
// Bodies are plain text: where the service reads markup, they are escaped,
// so that a message's text cannot add links, pictures or formatting.

#include <functional>
#include <memory>
#include <string>

#include "platform/notifications/LocalNotificationSink.h"

namespace platform::notifications {

class DesktopNotificationSink : public LocalNotificationSink {
 public:
  using Handler = std::function<void(const LocalNotification&)>;
  struct Options {
    // The summary line, and the name the service knows the app by.
    std::string appName;
    // The desktop entry's name without ".desktop" (the service's icon and
    // grouping); empty: none.
    std::string desktopEntry;
    // The label of the click's action, for services that show it.
    std::string openLabel;
    // Without a desktop service, or when it refuses a notification.
    Handler fallback;
    // The user clicked a shown notification.
    Handler opened;
  };

  // Connects when DBUS_SESSION_BUS_ADDRESS names a bus and the service there
  // answers; a sink that only falls back otherwise.
  static std::shared_ptr<DesktopNotificationSink> make(Options options);
  ~DesktopNotificationSink() override;
  DesktopNotificationSink(const DesktopNotificationSink&) = delete;
  DesktopNotificationSink& operator=(const DesktopNotificationSink&) = delete;

  bool showsOnDesktop() const;
  void present(const LocalNotification& notification) override;
  void withdraw(const std::string& owner) override;

 private:
  struct Impl;
  explicit DesktopNotificationSink(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform::notifications
