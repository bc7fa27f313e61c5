// Observer lists: subscriptions end observations, also from inside a callback.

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
    if (!added.isActive()) added = list.add([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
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

}  // namespace
}  // namespace platform
