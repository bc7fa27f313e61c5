/*
 * Exercises the keyed side-effect sharing, the small signal helpers, the queue-bound scheduler and
 * the typed producer bridges. The sharing tests count how often a deferred request is subscribed
 * and answer it by hand through a subject, so each test decides when a run ends. They then look at
 * the registry to see that the key was freed, and call again to see a new run start. Time moves
 * only through advance() in the time-out test, while the scheduler tests use real queues.
 */
#include "util/KWSignalAdditions.h"

#include <future>

#include <gtest/gtest.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "util/KWLog.h"
#include "util/KWScheduler.h"
#include "util/ReactiveErrors.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using rx::testing::Recorder;

class KWSignalAdditionsTest : public platform::testing::PlatformTest {
 protected:
  // The registry is process-wide and several tests use the same key, so a leftover entry would let
  // the next test join an old run.
  void TearDown() override {
    kw_registeredSignals().clear();
    PlatformTest::TearDown();
  }
  // A side effect that counts its runs and answers through a subject.
  rx::Signal<int> request(int& runs, const rx::Subject<int>& reply) {
    // defer counts subscriptions, not calls to request(). runs is captured by reference and must
    // outlive the signal; take(1) completes the run right after its first value.
    return rx::Signal<int>::defer([&runs, reply] {
      ++runs;
      return reply.signal().take(1);
    });
  }
};

TEST_F(KWSignalAdditionsTest, ConcurrentCallersShareOneRun) {
  int runs = 0;
  rx::Subject<int> reply;
  Recorder<int> a(kw_performSideEffect(request(runs, reply), "key"));
  // This second request is never subscribed: the key is taken, so b joins the first run and runs
  // stays 1.
  Recorder<int> b(kw_performSideEffect(request(runs, reply), "key"));
  EXPECT_EQ(runs, 1);
  reply.sendNext(7);
  EXPECT_EQ(a->values, std::vector<int>({7}));
  EXPECT_EQ(b->values, std::vector<int>({7}));
  EXPECT_TRUE(a->completed && b->completed);
  EXPECT_TRUE(kw_registeredSignals().empty());  // the first value freed the key
  rx::Subject<int> reply2;
  Recorder<int> c(kw_performSideEffect(request(runs, reply2), "key"));
  EXPECT_EQ(runs, 2);
  // A different key does not join c's run even though both wait on the same subject, hence the
  // third run.
  Recorder<int> other(kw_performSideEffect(request(runs, reply2), "other"));
  EXPECT_EQ(runs, 3);
  reply2.sendCompleted();  // ends the shared runs still waiting
}

TEST_F(KWSignalAdditionsTest, ErrorsAndTimeOutsFailEveryCallerAndFreeTheKey) {
  int runs = 0;
  rx::Subject<int> reply;
  Recorder<int> a(kw_performSideEffect(request(runs, reply), "k"));
  Recorder<int> b(kw_performSideEffect(request(runs, reply), "k"));
  reply.sendError(platform::Error("test", 5));
  EXPECT_EQ(a->error, platform::Error("test", 5));
  EXPECT_EQ(b->error, platform::Error("test", 5));
  EXPECT_TRUE(kw_registeredSignals().empty());

  rx::Subject<int> silent;
  Recorder<int> slow(kw_performSideEffect(request(runs, silent), "slow"));
  // The default time-out is 60 seconds: at 59 the caller still waits, and one more second reaches
  // the limit.
  advance(59s);
  EXPECT_FALSE(slow->terminated());
  advance(1s);
  ASSERT_TRUE(slow->error);
  EXPECT_TRUE(rx::isTimedOutError(*slow->error));
  EXPECT_TRUE(kw_registeredSignals().empty());
  silent.sendCompleted();  // ends the shared run still waiting
}

// Between tests the loop drops its timers (the time-out) and the answers a
// run waits for: the key must not stay with a run that can no longer end.
TEST_F(KWSignalAdditionsTest, ALoopResetFreesEveryKey) {
  int runs = 0;
  rx::Subject<int> silent;
  // The subject never answers, so only the reset can free the key here.
  Recorder<int> stuck(kw_performSideEffect(request(runs, silent), "key"));
  platform::RunLoop::main().reset();
  EXPECT_TRUE(kw_registeredSignals().empty());
  rx::Subject<int> reply;
  Recorder<int> next(kw_performSideEffect(request(runs, reply), "key"));
  EXPECT_EQ(runs, 2);
  reply.sendNext(3);
  EXPECT_EQ(next->values, std::vector<int>({3}));
  silent.sendCompleted();
}

TEST_F(KWSignalAdditionsTest, CompletionWithoutAValueFreesTheKey) {
  int runs = 0;
  auto nothing = rx::Signal<int>::defer([&runs] {
    ++runs;
    return rx::Signal<int>::empty();
  });
  Recorder<int> a(kw_performSideEffect(nothing, "k"));
  EXPECT_TRUE(a->completed);
  Recorder<int> later(kw_performSideEffect(nothing, "k"));  // runs again, not answered by the old run
  EXPECT_EQ(runs, 2);
}

// A run goes on when its callers leave (a screen that went away); its end
// still frees the key, so a later caller gets a new run, not the old answer.
TEST_F(KWSignalAdditionsTest, ARunWhoseCallersLeftFreesItsKeyWhenItEnds) {
  int runs = 0;
  rx::Subject<int> reply;
  {
    // The handle dies with this block and ends the only subscription before the reply arrives.
    auto left = kw_performSideEffect(request(runs, reply), "key").subscribe([](const int&) {});
  }
  reply.sendNext(1);
  EXPECT_TRUE(kw_registeredSignals().empty());
  rx::Subject<int> reply2;
  Recorder<int> later(kw_performSideEffect(request(runs, reply2), "key"));
  EXPECT_EQ(runs, 2);
  reply2.sendNext(2);
  EXPECT_EQ(later->values, std::vector<int>({2}));
}

TEST_F(KWSignalAdditionsTest, SmallOperations) {
  EXPECT_EQ(rx::testing::wait(kw_returnSignal(3)).values, std::vector<int>({3}));
  // The tuple (4, "x") is reduced to 4.
  auto pairs = rx::Signal<std::tuple<int, std::string>>::just({4, "x"});
  EXPECT_EQ(rx::testing::wait(kw_firstArg(pairs)).values, std::vector<int>({4}));
  KWLogCapture capture;
  kw_subscribeEmpty(rx::Signal<int>::error(platform::Error("dom", 9)));
  kw_subscribeEmpty(rx::Signal<int>::just(1));
  // Only the failing signal logs; the one that sends a value adds no line.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, 1);
  EXPECT_TRUE(capture.contains("Unhandled error: dom 9"));
}

TEST_F(KWSignalAdditionsTest, SchedulerRunsOnItsQueueUnlessDisposed) {
  auto queue = std::make_shared<platform::SerialQueue>("com.tolvan.test.kwscheduler");
  KWScheduler scheduler(queue);
  bool ran = false, cancelled = false;
  // The gate blocks the serial queue, so the third task is still waiting when it is disposed.
  // Without it the queue could run that task first and set cancelled.
  std::promise<void> hold;
  auto gate = hold.get_future().share();
  scheduler.schedule([gate] { gate.wait(); });
  scheduler.schedule([&] { ran = queue->isCurrent(); });
  scheduler.schedule([&] { cancelled = true; }).dispose();
  hold.set_value();
  // An empty sync returns only after the tasks queued before it, so both flags are settled when
  // they are read, and no task still refers to these locals.
  queue->sync([] {});
  EXPECT_TRUE(ran);
  EXPECT_FALSE(cancelled);
  KWScheduler none(nullptr);
  bool dropped = true;
  EXPECT_TRUE(none.schedule([&] { dropped = false; }).isDisposed());
  EXPECT_TRUE(dropped);
}

TEST_F(KWSignalAdditionsTest, SchedulerIsAnRxScheduler) {
  auto queue = std::make_shared<platform::SerialQueue>("com.tolvan.test.kwscheduler.rx");
  // The copy keeps only the rx::Scheduler part, which was itself built on the queue and so still
  // runs work there.
  const rx::Scheduler scheduler = KWScheduler(queue);
  // Atomic because the queue's thread writes it and the test's thread reads it.
  std::atomic<bool> onQueue{false};
  // Back to the main loop before the recording, which the test reads there.
  auto got = rx::testing::wait(rx::Signal<int>::just(7)
                                   .deliverOn(scheduler)
                                   .doNext([&](int) { onQueue = queue->isCurrent(); })
                                   .deliverOn(rx::Scheduler::main()));
  EXPECT_EQ(got.values, std::vector<int>({7}));
  EXPECT_TRUE(onQueue);
  bool inside = false;
  queue->sync([&] { inside = scheduler.isCurrent(); });
  EXPECT_TRUE(inside);
  EXPECT_FALSE(scheduler.isCurrent());
}

TEST_F(KWSignalAdditionsTest, ProducerBridge) {
  // The strict bridge takes 1 and fails on the empty value. The optional bridge turns the empty
  // value into nullopt and fails only on the string.
  auto values = rx::Signal<std::any>::sequence({std::any(1), std::any(), std::any(std::string("x"))});
  auto strict = rx::testing::wait(producerFromSignal<int>(values));
  EXPECT_EQ(strict.values, std::vector<int>({1}));
  EXPECT_EQ(strict.error, reactiveError(ReactiveErrors::typeConversion));
  auto optional = rx::testing::wait(producerFromOptionalSignal<int>(values));
  EXPECT_EQ(optional.values, (std::vector<std::optional<int>>{1, std::nullopt}));
  EXPECT_EQ(optional.error, reactiveError(ReactiveErrors::typeConversion));
  auto fine = rx::testing::wait(producerFromOptionalSignal<int>(rx::Signal<std::any>::just(std::any())));
  EXPECT_TRUE(fine.completed);
  EXPECT_EQ(rx::testing::wait(weakRefIsNilProducer<int>()).error->code(), 1);
  EXPECT_EQ(reactiveError(ReactiveErrors::weakRefIsNil).domain(), kReactiveErrorsDomain);
}

}  // namespace
}  // namespace tolvan
