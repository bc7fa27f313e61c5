// The notification centre hands what it delivers to its sink and withdraws
// only the cancelled owner's; the desktop sink without a session bus logs
// (through its fallback) and shows nothing.
#include "platform/notifications/DesktopNotificationSink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/testing/PlatformTest.h"

namespace platform::notifications {
namespace {

// Records bodies and owners in call order, so a test can compare both what was shown and in which
// sequence.
struct RecordingSink : LocalNotificationSink {
  void present(const LocalNotification& n) override { shown.push_back(n.alertBody); }
  void withdraw(const std::string& owner) override { withdrawn.push_back(owner); }
  std::vector<std::string> shown;
  std::vector<std::string> withdrawn;
};

// Leaves fireDate empty, so a note counts as immediate unless the test sets one.
LocalNotification note(std::string body, std::string owner) {
  LocalNotification n;
  n.alertBody = std::move(body);
  n.owner = std::move(owner);
  n.userInfoJSON = R"({"data":"s/7"})";
  return n;
}

using DesktopNotificationSinkTest = testing::PlatformTest;

TEST_F(DesktopNotificationSinkTest, TheCentreShowsDeliveredAndDueOnesAndWithdrawsOnlyTheCancelledOwners) {
  // The centre has to be owned by a shared_ptr: its timer callback holds only a weak reference and
  // does nothing when that can't be locked.
  auto owned = std::make_shared<StandInNotificationCenter>(StandInNotificationCenter::Options{});
  auto& center = *owned;
  auto sink = std::make_shared<RecordingSink>();
  center.setSink(sink);
  center.presentLocalNotificationNow(note("badge", "badge"));
  auto later = note("reminder", "zelt");
  later.fireDate = clock().now() + std::chrono::minutes(5);
  center.scheduleLocalNotification(later);
  // Draining the loop before the clock moves proves that the reminder isn't shown early.
  runUntilIdle();
  EXPECT_EQ(sink->shown, (std::vector<std::string>{"badge"}));
  advance(std::chrono::minutes(5));
  // The reminder comes from a timer callback on the loop, so the test waits for the second entry
  // instead of expecting it right after advance().
  ASSERT_TRUE(runUntil([&] { return sink->shown.size() == 2; }));
  EXPECT_EQ(sink->shown.back(), "reminder");

  center.cancelLocalNotifications("badge");
  EXPECT_EQ(sink->withdrawn, (std::vector<std::string>{"badge"}));
  // The reminder is in the delivered list because a due notification goes through
  // presentLocalNotificationNow() like an immediate one; only the "badge" entry is erased.
  ASSERT_EQ(center.localNotifications().size(), 1u);
  EXPECT_EQ(center.localNotifications()[0].owner, "zelt");
}

TEST_F(DesktopNotificationSinkTest, WithoutASessionBusEveryNotificationFallsBack) {
  // Comes before make(), so the variable is already gone when the sink is built.
  testing::ScopedUnsetenv noBus("DBUS_SESSION_BUS_ADDRESS");
  // The callbacks capture this list and the counter by reference; both are declared before the
  // sink and so outlive it.
  std::vector<LocalNotification> fellBack;
  int opened = 0;
  auto sink =
      DesktopNotificationSink::make({.appName = "Tolvan",
                                     .desktopEntry = "tolvan",
                                     .openLabel = "Open",
                                     .fallback = [&](const LocalNotification& n) { fellBack.push_back(n); },
                                     .opened = [&](const LocalNotification&) { ++opened; }});
  EXPECT_FALSE(sink->showsOnDesktop());
  // Text that the service would read as markup, and broken UTF-8, reach the
  // fallback as they were.
  for (const char* body : {"demo2: hi", "<a href=\"x\">b</a> & c", "\xff\xfe"})
    sink->present(note(body, "badge"));
  // Withdrawing must not reach the fallback either: the count below stays at the three presented
  // notes.
  sink->withdraw("badge");
  runUntilIdle();
  ASSERT_EQ(fellBack.size(), 3u);
  EXPECT_EQ(fellBack[1].alertBody, "<a href=\"x\">b</a> & c");
  EXPECT_EQ(fellBack[2].alertBody, "\xff\xfe");
  EXPECT_EQ(fellBack[0].userInfoJSON, R"({"data":"s/7"})");
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace platform::notifications
