#include "app/KWLocalNotifications.h"

#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWAppHandoff.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/notifications/DesktopNotificationSink.h"
#include "platform/ui/DesktopWindow.h"
#include "ui/language/KWLanguage.h"
#include "util/KWLog.h"

namespace tolvan {

std::shared_ptr<platform::notifications::LocalNotificationSink> KWMakeLocalNotificationSink(
    std::weak_ptr<KWAppDelegate> delegate) {
  using platform::notifications::LocalNotification;
  return platform::notifications::DesktopNotificationSink::make(
      {.appName = platform::AppInfo::current().displayName,
       .desktopEntry = "tolvan",
       .openLabel = localizedPhraseForKey("ky_notification_open"),
       .fallback =
           [](const LocalNotification& notification) {
             KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWNotificationCenter"),
                                  "presentLocalNotificationNow:", KWLogLevelInfo, "Notification: %@",
                                  notification.alertBody);
           },
       .opened =
           [delegate = std::move(delegate)](const LocalNotification& notification) {
             if (auto d = delegate.lock()) KWOpenLocalNotification(*d, notification);
           }});
}

void KWOpenLocalNotification(KWAppDelegate& delegate,
                             const platform::notifications::LocalNotification& notification) {
  auto userInfo = platform::parseBoundedJSON(notification.userInfoJSON);
  nlohmann::json opened = {
      {"userInfo", userInfo && userInfo->is_object() ? *userInfo : nlohmann::json::object()}};
  KWAppHandoff::openFromOutside([&] { delegate.applicationDidReceiveLocalNotification(opened); });
  platform::ui::raiseDesktopWindow();
}

}  // namespace tolvan
