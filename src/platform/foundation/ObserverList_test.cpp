// Observer lists: subscriptions end observations, also from inside a callback.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/ObserverList.h"

namespace platform {
namespace {

TEST(ObserverListTest, SubscriptionsEndObservationsEvenDuringANotification) {
  ObserverList<int> list;
  std::vector<std::string> calls;
  Subscription second;
  Subscription added;
  auto first = list.add([&](const int& v) {
    calls.push_back("first " + std::to_string(v));
    second.dispose();  // ends a later observer before its turn
    if (!added.isActive())
      added = list.add([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = list.add([&](const int&) { calls.push_back("second"); });
  list.notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));  // an observer added now waits for the next round

  calls.clear();
  list.notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));

  calls.clear();
  { Subscription moved = std::move(first); }  // destroying the subscription ends it
  list.notify(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"added 3"}));
  added = Subscription();
  EXPECT_TRUE(list.empty());
}

TEST(ObserverListTest, SubscriptionOutlivingItsListIsHarmless) {
  Subscription token;
  {
    ObserverList<int> list;
    token = list.add([](const int&) {});
  }
  token.dispose();
  EXPECT_FALSE(token.isActive());
}

// The owner of a list may go away from inside one of its observers (a screen
// closed by the event it observes).
TEST(ObserverListTest, ListMayBeDestroyedWhileItNotifies) {
  auto list = std::make_unique<ObserverList<int>>();
  int later = 0;
  auto first = list->add([&](const int&) { list.reset(); });
  auto second = list->add([&](const int& v) { later += v; });
  list->notify(5);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(later, 5);
  second.reset();
}

}  // namespace
}  // namespace platform
