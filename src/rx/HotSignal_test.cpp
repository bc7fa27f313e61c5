/*
 * Checks a hot stream from both ends: the tests send through a pipe's input and compare what
 * recorders on its output, or on the producer made from it, have collected. Events are delivered
 * on the sender's thread, so an expectation can follow a send directly without waiting. The
 * observer count is checked beside the events, because an ended observation must also leave the
 * list.
 */
#include "rx/HotSignal.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/testing/PlatformTest.h"
#include "rx/ProducerTesting.h"

namespace rx {
namespace {

using platform::Error;
using testing::EventRecorder;
using Ev = Event<int>;
using Evs = std::vector<Ev>;

class HotSignalTest : public platform::testing::PlatformTest {};

const Error kHotBoom("test", 7);

TEST_F(HotSignalTest, PipeReachesTheObserversPresentWhenItSends) {
  auto [output, input] = HotSignal<int>::pipe();
  EventRecorder<int> early(output);
  input.sendValue(1);
  // Joins between the two sends, so its record starts at 2: a send goes to the list as it stands
  // at that moment, and nothing is replayed to a newcomer.
  EventRecorder<int> late(output);
  input.sendValue(2);
  input.sendFailed(kHotBoom);
  input.sendValue(3);  // nothing after a terminal event
  input.sendCompleted();
  EXPECT_EQ(*early, (Evs{Ev::ofValue(1), Ev::ofValue(2), Ev::ofFailure(kHotBoom)}));
  EXPECT_EQ(*late, (Evs{Ev::ofValue(2), Ev::ofFailure(kHotBoom)}));
  EXPECT_EQ(output.observerCount(), 0u);

  // Observing a terminated stream: interrupted at once, also through producer().
  EventRecorder<int> after(output);
  EventRecorder<int> started(output.producer().map([](int v) { return v; }));
  EXPECT_EQ(*after, Evs{Ev::interruption()});
  EXPECT_EQ(*started, Evs{Ev::interruption()});
}

TEST_F(HotSignalTest, DisposingAnObservationInterruptsOnlyThatObserver) {
  auto pipe = HotSignal<int>::pipe();
  EventRecorder<int> a(pipe.output), b(pipe.output);
  a.run().dispose();
  pipe.input.sendValue(1);
  EXPECT_EQ(*a, Evs{Ev::interruption()});
  EXPECT_EQ(*b, Evs{Ev::ofValue(1)});
  EXPECT_EQ(pipe.output.observerCount(), 1u);

  // Disposing the input interrupts the stream for everyone.
  pipe.input.disposable().dispose();
  EXPECT_EQ(*b, (Evs{Ev::ofValue(1), Ev::interruption()}));
}

TEST_F(HotSignalTest, ProducerRunsObserveUntilTheyEnd) {
  auto pipe = HotSignal<int>::pipe();
  auto lifetime = std::make_unique<Lifetime>();
  std::vector<Result<int>> results;
  auto run = pipe.output.producer().takeDuring(*lifetime).startWithResult(
      [&](const Result<int>& r) { results.push_back(r); });
  pipe.input.sendValue(1);
  // Ending the lifetime takes the run's observer off the stream's list, so 2 reaches nobody and
  // the results stay at the single 1.
  lifetime.reset();
  pipe.input.sendValue(2);
  EXPECT_EQ(results, std::vector<Result<int>>{Result<int>::success(1)});
  EXPECT_EQ(pipe.output.observerCount(), 0u);
}

TEST_F(HotSignalTest, SendersOnSeveralThreadsAreSerialised) {
  auto pipe = HotSignal<int>::pipe();
  int inside = 0, overlaps = 0, count = 0;  // guarded by the input's serialisation
  auto observation = pipe.output.observeValues([&](int) {
    if (++inside > 1) ++overlaps;
    ++count;
    --inside;
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The captured input is a copy, but copies of an emitter share one state, so the four threads
    // take turns on the same run.
    threads.emplace_back([input = pipe.input] {
      for (int i = 0; i < 1000; ++i) input.sendValue(i);
    });
  }
  // Joining comes before the reads: the counters are plain ints, and the join makes the other
  // threads' writes visible here. Four threads of 1000 sends must give exactly 4000.
  for (auto& t : threads) t.join();
  EXPECT_EQ(count, 4000);
  EXPECT_EQ(overlaps, 0);
}

}  // namespace
}  // namespace rx
