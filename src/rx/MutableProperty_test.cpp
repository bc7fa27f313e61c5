#include "rx/MutableProperty.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/ProducerTesting.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

using testing::EventRecorder;
using Ints = std::vector<int>;
using PropertyEv = Event<int, NoError>;
using PropertyEvs = std::vector<PropertyEv>;

class MutablePropertyTest : public platform::testing::PlatformTest {};

PropertyEvs valuesOf(const Ints& vs, bool completed) {
  PropertyEvs out;
  for (int v : vs) out.push_back(PropertyEv::ofValue(v));
  if (completed) out.push_back(PropertyEv::completion());
  return out;
}

TEST_F(MutablePropertyTest, ProducerStartsWithTheCurrentValueSignalHasOnlyChanges) {
  auto property = std::make_unique<MutableProperty<int>>(1);
  auto producer = property->producer();
  EventRecorder<int, NoError> fromStart(producer);
  EventRecorder<int, NoError> changes(property->signal());
  testing::Recorder<int> older(observeProperty(*property));
  property->setValue(2);
  property->modify([](int& v) { v *= 10; });
  EXPECT_EQ(property->value(), 20);
  EXPECT_EQ(*fromStart, valuesOf({1, 2, 20}, false));
  EXPECT_EQ(*changes, valuesOf({2, 20}, false));
  EXPECT_EQ(older->values, (Ints{1, 2, 20}));

  // The property going away completes everyone; a later start gets the last value.
  property.reset();
  EXPECT_EQ(*fromStart, valuesOf({1, 2, 20}, true));
  EXPECT_EQ(changes->back(), PropertyEv::completion());
  EXPECT_TRUE(older->completed);
  EXPECT_EQ(testing::waitEvents(producer), valuesOf({20}, true));
}

TEST_F(MutablePropertyTest, ChangesFromInsideACallbackKeepTheirOrder) {
  MutableProperty<int> property(0);
  Ints a, b, started;
  std::optional<EventRecorder<int, NoError>> late;
  Subscription first = property.signal().observeValues([&](int v) {
    a.push_back(v);
    if (v == 1) {
      property.setValue(2);
      EXPECT_EQ(property.value(), 2);
      // A start from here sees the value being delivered, then the next, each once.
      late.emplace(property.producer());
    }
  });
  Subscription second = property.signal().observeValues([&](int v) { b.push_back(v); });
  property.setValue(1);
  EXPECT_EQ(a, (Ints{1, 2}));
  EXPECT_EQ(b, (Ints{1, 2}));
  ASSERT_TRUE(late);
  EXPECT_EQ(**late, valuesOf({1, 2}, false));
}

// Observers run outside the property's lock: two properties whose observers
// read each other, set from two threads, neither deadlock nor (under
// ThreadSanitizer) invert a lock order.
TEST_F(MutablePropertyTest, ObserversOfTwoPropertiesMayReadEachOther) {
  MutableProperty<int> a(0), b(0);
  std::atomic<int> sum{0};
  auto fromA = a.signal().observeValues([&](int) { sum += b.value(); });
  auto fromB = b.signal().observeValues([&](int) { sum += a.value(); });
  constexpr int kRounds = 2000;
  std::thread other([&] {
    for (int i = 1; i <= kRounds; ++i) b.setValue(i);
  });
  for (int i = 1; i <= kRounds; ++i) a.modify([i](int& v) { v = i; });
  other.join();
  EXPECT_EQ(a.value(), kRounds);
  EXPECT_EQ(b.value(), kRounds);
}

// A start on one thread while another delivers changes sees each value once, in order.
TEST_F(MutablePropertyTest, StartsDuringDeliveriesOnAnotherThreadSeeEachValueOnce) {
  MutableProperty<int> property(0);
  constexpr int kRounds = 2000;
  std::thread setter([&] {
    for (int i = 1; i <= kRounds; ++i) property.setValue(i);
  });
  for (int n = 0; n < 50; ++n) {
    std::vector<int> got;
    std::mutex mutex;
    auto run = property.producer().startWithValues([&](int v) {
      std::lock_guard lock(mutex);
      got.push_back(v);
    });
    run.dispose();
    std::lock_guard lock(mutex);
    for (size_t i = 1; i < got.size(); ++i) ASSERT_LT(got[i - 1], got[i]);
  }
  setter.join();
}

}  // namespace
}  // namespace rx
