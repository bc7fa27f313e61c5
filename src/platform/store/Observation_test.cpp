// Observer lists: tokens end observations, also from inside a callback.

#include <gtest/gtest.h>

#include "platform/store/Observation.h"

namespace platform::store {
namespace {

TEST(ObservationTest, TokensEndObservationsEvenDuringANotification) {
  ObserverList<int> list;
  std::vector<std::string> calls;
  ObservationToken second;
  ObservationToken added;
  auto first = list.add([&](const int& v) {
    calls.push_back("first " + std::to_string(v));
    second.cancel();  // ends a later observer before its turn
    if (!added.isActive()) added = list.add([&](const int& w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = list.add([&](const int&) { calls.push_back("second"); });
  list.notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));  // an observer added now waits for the next round

  calls.clear();
  list.notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));

  calls.clear();
  { ObservationToken moved = std::move(first); }  // destroying the token ends it
  list.notify(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"added 3"}));
  added = ObservationToken();
  EXPECT_TRUE(list.empty());
}

TEST(ObservationTest, TokenOutlivingItsListIsHarmless) {
  ObservationToken token;
  {
    ObserverList<int> list;
    token = list.add([](const int&) {});
  }
  token.cancel();
  EXPECT_FALSE(token.isActive());
}

}  // namespace
}  // namespace platform::store
