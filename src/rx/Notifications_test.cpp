/*
 * Watches one local centre through both the signal and the producer form, then ends two of the
 * three subscriptions and checks that only the third still observes.
 */
#include "rx/Notifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "rx/ProducerTesting.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

using platform::Notification;

class NotificationsTest : public platform::testing::PlatformTest {};

TEST_F(NotificationsTest, SubscriptionsObserveUntilTheyEnd) {
  platform::NotificationCenter center;
  int me = 0, other = 0;
  testing::Recorder<Notification> all(notifications("", nullptr, center));
  testing::Recorder<Notification> mine(notifications("changed", &me, center));
  std::vector<int> counts;
  Subscription run = notificationProducer("changed", nullptr, center)
                         .map([](const Notification& n) { return n.userInfo().value("count", 0); })
                         .startWithValues([&](int c) { counts.push_back(c); });
  // One observer for each of the three subscriptions; the map stage adds none of its own.
  EXPECT_EQ(center.observerCount(), 3u);

  center.postNotificationName("changed", &me, nlohmann::json{{"count", 1}});
  center.postNotificationName("changed", &other, nlohmann::json{{"count", 2}});
  // Only the empty-name observer takes this one, so `all` reaches 3 values while `mine` stays at 1
  // and `counts` at 2.
  center.postNotificationName("other", &me);
  ASSERT_EQ(mine->values.size(), 1u);
  EXPECT_EQ(mine->values[0].sender(), &me);
  EXPECT_EQ(all->values.size(), 3u);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));

  // Ending a subscription removes its observer.
  run.dispose();
  mine.subscription().dispose();
  EXPECT_EQ(center.observerCount(), 1u);
  // Matches the name and sender both ended observers asked for, so their unchanged sizes show that
  // neither is called any more.
  center.postNotificationName("changed", &me);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_EQ(mine->values.size(), 1u);
  EXPECT_FALSE(all->terminated());
}

}  // namespace
}  // namespace rx
