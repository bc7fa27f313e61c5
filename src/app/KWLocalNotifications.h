#pragma once
// The running app's local notifications: shown on the desktop where the
// session offers a notification service, otherwise written to the log
// (their text only, redacted; never the user information). A shown one the
// user clicks opens as on the phone.

#include <memory>

namespace platform::notifications {
class LocalNotificationSink;
struct LocalNotification;
}  // namespace platform::notifications

namespace tolvan {

class KWAppDelegate;

std::shared_ptr<platform::notifications::LocalNotificationSink> KWMakeLocalNotificationSink(
    std::weak_ptr<KWAppDelegate> delegate);

// The user opened `notification`: the app comes to the front from outside
// (KWAppHandoff::openFromOutside), the delegate hears it as an opened local
// notification (its user information), and the window is raised.
void KWOpenLocalNotification(KWAppDelegate& delegate,
                             const platform::notifications::LocalNotification& notification);

}  // namespace tolvan
