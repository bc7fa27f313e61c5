/*
 * Checks where and when scheduled work runs, first through Scheduler itself and then through the
 * signal operators built on it. Time stands still until advance() moves the platform clock, so
 * delays are tested to the millisecond without real waiting. Cases that use a real serial queue
 * wait with runUntil() instead, and share flags with that thread through atomics. Most checks come
 * in pairs, one just before an event is due and one when it is.
 */
#include "rx/Scheduler.h"

#include <gtest/gtest.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"

namespace rx {
namespace {

using namespace std::chrono_literals;
using platform::Error;
using testing::Recorder;
using Ints = std::vector<int>;

class SchedulerTest : public platform::testing::PlatformTest {};

TEST_F(SchedulerTest, MainPostsImmediateRunsInlineAndDisposeCancels) {
  int ran = 0;
  Scheduler::main().schedule([&] { ++ran; });
  // Adding 100 makes a wrongly run task show up: the total would be 101 instead of 1.
  auto cancelled = Scheduler::main().schedule([&] { ran += 100; });
  cancelled.dispose();
  EXPECT_EQ(ran, 0);
  runUntilIdle();
  EXPECT_EQ(ran, 1);
  Scheduler::immediate().schedule([&] { ++ran; });
  EXPECT_EQ(ran, 2);
}

TEST_F(SchedulerTest, MadeFromAPostFunctionAndAnIsCurrentTest) {
  // An executor of our own: a task list that runs when we say so, open or shut.
  std::vector<platform::Task> pending;
  bool open = true, inside = false;
  auto scheduler = Scheduler::make(
      [&](platform::Task t) {
        if (open) pending.push_back(std::move(t));
      },
      [&] { return inside; });
  auto drain = [&] {
    // The flag is up only while tasks run, so isCurrent() is true inside a callback and false
    // outside. The list is moved out first because a task may post another one, which would
    // otherwise grow the vector being iterated.
    inside = true;
    auto tasks = std::move(pending);
    pending.clear();
    for (auto& t : tasks) t();
    inside = false;
  };
  Ints got;
  bool delivered = false;
  Subject<int> subject;
  auto d = subject.signal().deliverOn(scheduler).subscribeNext([&](int v) {
    got.push_back(v);
    delivered = scheduler.isCurrent();
  });
  subject.sendNext(1);
  // The closure stays in `pending` after the disposal; drain() still calls it, but its ticket
  // skips the task, so 10 never appears.
  scheduler.schedule([&] { got.push_back(10); }).dispose();  // cancelled before it ran
  scheduler.scheduleAfter(1s, [&] { got.push_back(20); });
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(scheduler.isCurrent());
  drain();
  EXPECT_EQ(got, (Ints{1}));
  EXPECT_TRUE(delivered);
  advance(1s);  // the timer hands the delayed task to `post`
  // The clock step only queued the task; this second drain is what runs it.
  drain();
  EXPECT_EQ(got, (Ints{1, 20}));
  open = false;  // an executor that has shut drops what it is given
  subject.sendNext(2);
  drain();
  EXPECT_EQ(got, (Ints{1, 20}));
  EXPECT_FALSE(scheduler == Scheduler::main());
  d.dispose();
}

TEST_F(SchedulerTest, DelaysRunOnThePlatformClock) {
  Ints fired;
  Scheduler::main().scheduleAfter(2s, [&] { fired.push_back(2); });
  auto cancelled = Scheduler::main().scheduleAfter(1s, [&] { fired.push_back(1); });
  auto repeating = Scheduler::main().scheduleRepeating(0s, 1s, [&] { fired.push_back(0); });
  cancelled.dispose();
  // The repeating task runs at 0 s and 1 s, giving two zeros, while the one-shot due at 2 s is
  // still 1 ms away. The last millisecond then brings 2 and the third zero.
  advance(1999ms);
  EXPECT_EQ(fired, (Ints{0, 0}));
  advance(1ms);
  repeating.dispose();
  advance(5s);
  EXPECT_EQ(fired, (Ints{0, 0, 2, 0}));  // both due at 2 s, in the order scheduled
}

TEST_F(SchedulerTest, DeliverOnAndSubscribeOnMoveWorkToTheQueue) {
  auto queue = std::make_shared<platform::SerialQueue>("com.tolvan.test.rx");
  auto scheduler = Scheduler::queue(queue);
  // Written on the queue's thread and read on the main one, hence atomic; `onMain` and `done` need
  // no such care because deliverOn() brings their callbacks to the main loop.
  std::atomic<bool> subscribedOnQueue{false};
  auto source = Signal<int>::create([&](const Subscriber<int>& s) {
    subscribedOnQueue = queue->isCurrent();
    s.sendNext(1);
    s.sendCompleted();
    return Disposable();
  });
  std::vector<bool> onMain;
  bool done = false;
  auto d = source.subscribeOn(scheduler)
               .deliverOn(Scheduler::main())
               .subscribe([&](int) { onMain.push_back(platform::isMainThread()); }, {},
                          [&] { done = platform::isMainThread(); });
  // Completion follows the value, so once `done` is set `onMain` already holds its entry.
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_TRUE(subscribedOnQueue);
  EXPECT_EQ(onMain, std::vector<bool>{true});

  // Main-loop delivery always waits for a later turn, and a disposal before it drops the event.
  Subject<int> subject;
  Recorder<int> r(subject.signal().deliverOn(Scheduler::main()));
  subject.sendNext(5);
  EXPECT_TRUE(r->values.empty());
  r.subscription().dispose();
  runUntilIdle();
  EXPECT_TRUE(r->values.empty());
}

TEST_F(SchedulerTest, SubscribeOnEndsTheSubscriptionOnItsScheduler) {
  auto queue = std::make_shared<platform::SerialQueue>("com.tolvan.rx-dispose");
  std::atomic<bool> subscribed{false}, cleaned{false}, cleanedOnQueue{false};
  auto source = Signal<int>::create([&](const Subscriber<int>&) {
    subscribed = true;
    return Disposable::action([&] {
      // Stored before `cleaned`, so a test that has seen `cleaned` can rely on this result being
      // final.
      cleanedOnQueue = queue->isCurrent();
      cleaned = true;
    });
  });
  Subscription d = source.subscribeOn(Scheduler::queue(queue)).subscribeNext([](int) {});
  // The source must have started before the disposal, or there would be no clean-up to observe, as
  // the second half of this test shows.
  ASSERT_TRUE(runUntil([&] { return subscribed.load(); }));
  d.dispose();
  ASSERT_TRUE(runUntil([&] { return cleaned.load(); }));
  EXPECT_TRUE(cleanedOnQueue);

  // Disposed before the scheduled subscription ran: the source never starts.
  int runs = 0;
  Subscription early = Signal<int>::create([&](const Subscriber<int>&) {
                         ++runs;
                         return Disposable();
                       })
                           .subscribeOn(Scheduler::main())
                           .subscribeNext([](int) {});
  early.dispose();
  runUntilIdle();
  EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, DelayShiftsValuesAndCompletionButNotErrors) {
  Subject<int> subject;
  Recorder<int> r(subject.signal().delay(1s));
  // Value 1 is sent at 0 s and due at 1 s; value 2 and the completion are sent at 0.5 s and due at
  // 1.5 s. The checks at 1 s and 1.5 s therefore see one value, then both values and the end.
  subject.sendNext(1);
  advance(500ms);
  subject.sendNext(2);
  subject.sendCompleted();
  advance(500ms);
  EXPECT_EQ(r->values, Ints{1});
  EXPECT_FALSE(r->completed);
  advance(500ms);
  EXPECT_EQ(r->values, (Ints{1, 2}));
  EXPECT_TRUE(r->completed);

  // The error arrives during the subscription, with no clock step, and ends it while the value 1
  // is still waiting out its delay. Advancing past that delay shows the value was dropped.
  Recorder<int> failing(Signal<int>::just(1).concat(Signal<int>::error(Error("test", 1))).delay(1s));
  EXPECT_TRUE(failing->error);
  advance(2s);
  EXPECT_TRUE(failing->values.empty());
}

TEST_F(SchedulerTest, ThrottleSendsTheLastValueAfterAQuietPeriodAndFlushesOnCompletion) {
  Subject<int> subject;
  Recorder<int> r(subject.signal().throttle(1s));
  // Value 2 replaces 1 at 0.5 s and restarts the wait, so it is due at 1.5 s: nothing has come at
  // 1.499 s, and 2 alone comes a millisecond later.
  subject.sendNext(1);
  advance(500ms);
  subject.sendNext(2);
  advance(999ms);
  EXPECT_TRUE(r->values.empty());
  advance(1ms);
  EXPECT_EQ(r->values, Ints{2});
  subject.sendNext(3);
  // Completion flushes the waiting 3 at once, so no clock step is needed before the check.
  subject.sendCompleted();
  EXPECT_EQ(r->values, (Ints{2, 3}));
  EXPECT_TRUE(r->completed);
}

TEST_F(SchedulerTest, TimeoutFailsAndCancelsTheSource) {
  int cleanups = 0;
  auto slow = Signal<int>::never().doDisposed([&] { ++cleanups; });
  Recorder<int> r(slow.timeout(60s));
  advance(59s);
  EXPECT_FALSE(r->terminated());
  advance(1s);
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(isTimedOutError(*r->error));
  // One clean-up shows that the timeout also ended the subscription to a source that would never
  // end by itself.
  EXPECT_EQ(cleanups, 1);

  Recorder<int> quick(Signal<int>::just(1).timeout(1s));
  // Going past the 1 s limit shows that a source which finished in time gets no late error.
  advance(2s);
  EXPECT_TRUE(quick->completed);
  EXPECT_FALSE(quick->error);
}

TEST_F(SchedulerTest, IntervalAndTimer) {
  for (bool immediately : {false, true}) {
    Recorder<Unit> r(interval(1s, immediately));
    // The immediate value is sent while subscribing, before the clock moves. Three seconds add
    // three ticks, making 4 with it and 3 without.
    EXPECT_EQ(r->values.size(), immediately ? 1u : 0u);
    advance(3s);
    EXPECT_EQ(r->values.size(), immediately ? 4u : 3u);
    r.subscription().dispose();
    advance(3s);
    EXPECT_EQ(r->values.size(), immediately ? 4u : 3u);
  }
  Recorder<Unit> once(timer(1s));
  advance(1s);
  EXPECT_EQ(once->values.size(), 1u);
  EXPECT_TRUE(once->completed);
}

TEST_F(SchedulerTest, RetryWithDelayWaitsOnTheClock) {
  int attempts = 0;
  // defer() calls the lambda anew for each subscription, so every retry counts as an attempt: the
  // first two fail and the third sends 3.
  auto flaky = Signal<int>::defer(
      [&] { return ++attempts < 3 ? Signal<int>::error(Error("test", 1)) : Signal<int>::just(attempts); });
  // Attempts fall at 0 s, 10 s and 20 s, using two of the five retries allowed.
  Recorder<int> r(flaky.retry(5, 10s));
  EXPECT_EQ(attempts, 1);
  advance(10s);
  EXPECT_EQ(attempts, 2);
  advance(10s);
  EXPECT_EQ(r->values, Ints{3});
  EXPECT_TRUE(r->completed);

  Recorder<int> stopped(flaky.retry(5, 10s));  // disposing during the wait ends the retries
  int before = attempts;
  stopped.subscription().dispose();
  advance(60s);
  EXPECT_EQ(attempts, before);
}

}  // namespace
}  // namespace rx
