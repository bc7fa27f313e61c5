#include "rx/Signal.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

class SignalTest : public platform::testing::PlatformTest {};

TEST_F(SignalTest, Compiles) {
  std::vector<int> got;
  Signal<int>::sequence({1, 2, 3, 4}).map([](int v) { return v * 2; }).filter([](int v) { return v > 2; }).take(2).subscribeNext([&](int v) { got.push_back(v); });
  EXPECT_EQ(got, (std::vector<int>{4, 6}));
}

}  // namespace
}  // namespace rx
