// The running app's local notifications where no desktop session runs (as
// in every test): their text goes to the log, redacted, and their user
// information never does.
#include "app/KWLocalNotifications.h"

#include <gtest/gtest.h>

#include "platform/notifications/LocalNotificationSink.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using KWLocalNotificationsTest = platform::testing::PlatformTest;

TEST_F(KWLocalNotificationsTest, WithoutASessionBusTheTextIsLoggedRedactedAndTheUserInfoIsNot) {
  platform::testing::ScopedUnsetenv noBus("DBUS_SESSION_BUS_ADDRESS");
  KWLogCapture log;
  auto sink = KWMakeLocalNotificationSink({});
  platform::notifications::LocalNotification notification;
  notification.alertBody = "demo2: my password=hunter2 at nine";
  notification.userInfoJSON = R"({"data":"s/10002","notiType":"msg"})";
  notification.owner = "badge";
  sink->present(notification);
  EXPECT_TRUE(log.contains("Notification: demo2: my password=<redacted>"));
  EXPECT_FALSE(log.contains("hunter2"));
  EXPECT_FALSE(log.contains("s/10002"));
}

}  // namespace
}  // namespace tolvan
