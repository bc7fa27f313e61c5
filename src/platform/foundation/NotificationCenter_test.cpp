/*
 * Exercises the centre by posting notifications and comparing what the callbacks recorded:
 * filtering, removal, re-entrant changes and the three kinds of delivery. Subscriptions are held
 * in local variables because dropping one ends its observer. The deferred cases first drain the
 * main loop or the queue, then check the results.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

// Each test gets its own centre, so observer counts start from zero.
class NotificationCenterTest : public testing::PlatformTest {
 protected:
  NotificationCenter center;
};

TEST_F(NotificationCenterTest, DeliversByNameAndSenderWithUserInfo) {
  // The addresses of a and b serve as sender identities; b also counts calls.
  int a = 0, b = 0;
  std::vector<std::string> all;
  std::vector<nlohmann::json> infos;
  auto fromA = center.addObserverForName("changed", &a, [&](const Notification& n) {
    EXPECT_EQ(n.sender(), &a);
    infos.push_back(n.userInfo());
  });
  auto anySender = center.addObserverForName("changed", nullptr, [&](const Notification&) { ++b; });
  auto everything =
      center.addObserverForName("", nullptr, [&](const Notification& n) { all.push_back(n.name()); });

  center.postNotificationName("changed", &a, {{"count", 2}});
  // Sent by &b, so fromA skips it while anySender counts it as the second call.
  center.postNotificationName("changed", &b);
  center.postNotificationName("other");
  EXPECT_EQ(infos, (std::vector<nlohmann::json>{{{"count", 2}}}));
  EXPECT_EQ(b, 2);
  EXPECT_EQ(all, (std::vector<std::string>{"changed", "changed", "other"}));
  // nullptr converts to JSON null here, which the notification replaces with an empty object.
  center.postNotificationName("changed", &a, nullptr);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_TRUE(infos[1].is_object() && infos[1].empty());
}

TEST_F(NotificationCenterTest, ObserverEndsWithItsSubscription) {
  int calls = 0;
  {
    auto token = center.addObserverForName("n", nullptr, [&](const Notification&) { ++calls; });
    // The move hands over ownership, so the observer ends when moved leaves this block and the
    // post after it adds no call.
    Subscription moved = std::move(token);
    EXPECT_FALSE(token.isActive());
    EXPECT_TRUE(moved.isActive());
    center.postNotificationName("n");
  }
  center.postNotificationName("n");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(center.observerCount(), 0u);

  // A subscription that outlives its centre is harmless.
  Subscription late;
  {
    NotificationCenter shortLived;
    // The centre is destroyed at the end of this block, so the later reset finds its weak pointer
    // expired.
    late = shortLived.addObserverForName("n", nullptr, [](const Notification&) {});
  }
  late.reset();
}

TEST_F(NotificationCenterTest, CallbacksMayRemoveAddAndPostReentrantly) {
  std::vector<std::string> log;
  Subscription first, second, added;
  first = center.addObserverForName("go", nullptr, [&](const Notification&) {
    log.push_back("first");
    // The post's snapshot still holds this observer, so the running callback and its captures
    // survive the reset.
    first.reset();   // removes itself
    second.reset();  // and an observer later in this same delivery
    added = center.addObserverForName("go", nullptr, [&](const Notification&) { log.push_back("added"); });
    // Delivered synchronously, so "inner" is logged before the outer post goes on to its next
    // target.
    center.postNotificationName("inner");
  });
  second = center.addObserverForName("go", nullptr, [&](const Notification&) { log.push_back("second"); });
  auto inner =
      center.addObserverForName("inner", nullptr, [&](const Notification&) { log.push_back("inner"); });

  center.postNotificationName("go");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inner"}));  // the new observer waits for the next post
  // Only added still observes "go" now, since the first post removed both first and second.
  center.postNotificationName("go");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inner", "added"}));
}

TEST_F(NotificationCenterTest, MainLoopDeliveryRunsLaterAndNotAfterRemoval) {
  std::vector<int> got;
  auto token = center.addObserverForName("n", nullptr, NotificationCenter::Delivery::mainLoop(),
                                         [&](const Notification& n) { got.push_back(n.userInfo()["v"]); });
  center.postNotificationName("n", nullptr, {{"v", 1}});
  // Nothing has run yet, because the callback waits for the main loop.
  EXPECT_TRUE(got.empty());
  runUntilIdle();
  EXPECT_EQ(got, std::vector<int>{1});

  center.postNotificationName("n", nullptr, {{"v", 2}});
  token.reset();  // queued but not yet run: dropped
  runUntilIdle();
  EXPECT_EQ(got, std::vector<int>{1});
}

TEST_F(NotificationCenterTest, QueueDeliveryRunsOnTheQueueInOrder) {
  auto queue = std::make_shared<SerialQueue>("com.tolvan.test.notifications");
  std::vector<int> got;  // touched only on the queue, read after sync()
  std::atomic<bool> onQueue{true};
  auto token = center.addObserverForName("n", nullptr, NotificationCenter::Delivery::on(queue),
                                         [&](const Notification& n) {
                                           // Combining with the previous value makes a failure
                                           // stick: one call off the queue leaves the flag false
                                           // for good.
                                           onQueue = onQueue && queue->isCurrent();
                                           got.push_back(n.userInfo()["v"]);
                                         });
  // Posted from another thread too.
  std::thread poster([&] {
    for (int i = 0; i < 50; ++i) center.postNotificationName("n", nullptr, {{"v", i}});
  });
  poster.join();
  // With the poster joined, all 50 tasks are already queued; the empty sync task runs after them,
  // so got can then be read from this thread.
  queue->sync([] {});
  ASSERT_EQ(got.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(got[i], i);
  EXPECT_TRUE(onQueue);
}

TEST_F(NotificationCenterTest, DefaultCenterIsOneInstance) {
  EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
  bool seen = false;
  // The default centre outlives this test, so the local token is what removes the observer before
  // seen goes out of scope.
  auto token = NotificationCenter::defaultCenter().addObserverForName(
      "com.tolvan.test.default", nullptr, [&](const Notification&) { seen = true; });
  NotificationCenter::defaultCenter().postNotificationName("com.tolvan.test.default");
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace platform
