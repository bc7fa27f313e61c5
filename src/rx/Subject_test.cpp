/*
 * Checks what early, late and departing subscribers receive from subjects and replayed signals,
 * and that delivery between threads neither blocks nor loses events. The single-threaded tests
 * feed a source and compare what each subscriber collected. The two relay tests let a pair of
 * subjects feed each other from two threads, so a callback run under a lock could hang them rather
 * than fail an expectation.
 */
#include "rx/Subject.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/ReplaySubject.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

using platform::Error;
using testing::Recorder;
using Ints = std::vector<int>;

class SubjectTest : public platform::testing::PlatformTest {};

TEST_F(SubjectTest, SubjectReachesCurrentSubscribersAndReplaysOnlyTheTerminalEvent) {
  Subject<int> subject;
  Recorder<int> early(subject.signal());
  subject.sendNext(1);
  Recorder<int> late(subject.signal());
  subject.sendNext(2);
  EXPECT_EQ(subject.subscriberCount(), 2u);
  late.subscription().dispose();
  EXPECT_EQ(subject.subscriberCount(), 1u);
  subject.sendNext(3);
  subject.sendError(Error("test", 1));
  // The error has already ended the early subscription, so 4 reaches nobody; the subscriber that
  // comes next gets the error alone.
  subject.sendNext(4);
  Recorder<int> after(subject.signal());
  EXPECT_EQ(early->values, (Ints{1, 2, 3}));
  EXPECT_EQ(late->values, Ints{2});
  EXPECT_EQ(after->error, Error("test", 1));
  EXPECT_TRUE(after->values.empty());
}

TEST_F(SubjectTest, ReplaySubjectKeepsAllOrTheLatestValues) {
  struct Case {
    size_t capacity;
    Ints expected;
  };
  for (const auto& c : {Case{ReplaySubject<int>::kUnbounded, {1, 2, 3, 4}}, Case{2, {3, 4}}, Case{1, {4}}}) {
    ReplaySubject<int> subject(c.capacity);
    for (int v : {1, 2, 3}) subject.sendNext(v);
    Recorder<int> r(subject.signal());
    subject.sendNext(4);
    subject.sendCompleted();
    Recorder<int> after(subject.signal());
    EXPECT_EQ(r->values.back(), 4);
    // This subscriber joins after 1, 2 and 3, so it gets the kept part of those and then 4 live:
    // 2, 3, 4 for capacity 2 and 3, 4 for capacity 1. The one that comes after completion sees
    // only what is kept by then.
    EXPECT_EQ(r->values.size(), c.capacity == 1 ? 2u : (c.capacity == 2 ? 3u : 4u));
    EXPECT_EQ(after->values, c.expected);
    EXPECT_TRUE(after->completed);
  }
}

TEST_F(SubjectTest, ReplaySubjectSubscriberMaySendFromItsCallback) {
  ReplaySubject<int> subject;
  subject.sendNext(1);
  Ints got;
  auto d = subject.signal().subscribeNext([&](int v) {
    got.push_back(v);
    // Only 1 triggers a send, so the 2 that comes back into this callback ends the chain. This
    // happens during the replay, before subscribeNext has returned.
    if (v == 1) subject.sendNext(2);
  });
  EXPECT_EQ(got, (Ints{1, 2}));
  d.dispose();
}

TEST_F(SubjectTest, ReplayLazilyRunsOnceOnFirstSubscriptionAndSurvivesSubscribersLeaving) {
  int runs = 0, cleanups = 0;
  Subject<int> feed;
  auto shared = Signal<int>::defer([&] {
                  ++runs;
                  return feed.signal();
                }).doDisposed([&] {
                    ++cleanups;
                  }).replayLazily();
  EXPECT_EQ(runs, 0);
  {
    Recorder<int> first(shared);
    feed.sendNext(1);
    first.subscription().dispose();
  }
  EXPECT_EQ(cleanups, 0);  // the shared run goes on
  // Nobody is subscribed at this point, yet the value must be kept: second and third get 1 and 2
  // replayed, then 3 live.
  feed.sendNext(2);
  Recorder<int> second(shared);
  Recorder<int> third(shared);
  feed.sendNext(3);
  feed.sendCompleted();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(second->values, (Ints{1, 2, 3}));
  EXPECT_EQ(third->values, (Ints{1, 2, 3}));
  EXPECT_TRUE(third->completed);
}

TEST_F(SubjectTest, ReplayStartsAtOnceAndReplayLastKeepsOne) {
  int runs = 0;
  auto source = Signal<int>::defer([&] {
    ++runs;
    return Signal<int>::sequence({1, 2});
  });
  auto all = source.replay();
  auto last = source.replayLast();
  // Two runs before anyone subscribes, as replay() and replayLast() each start their own; the
  // waits below must add none.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(testing::wait(all).values, (Ints{1, 2}));
  EXPECT_EQ(testing::wait(all).values, (Ints{1, 2}));
  EXPECT_EQ(testing::wait(last).values, Ints{2});
  EXPECT_EQ(runs, 2);
}

// No callback runs under the subscription's event lock: two subscriptions that
// feed each other from two threads do not deadlock.
TEST_F(SubjectTest, SubscriptionsFeedingEachOtherFromTwoThreadsDoNotDeadlock) {
  auto a = Subject<int>::anyThread(), b = Subject<int>::anyThread();
  std::atomic<int> relayed{0};
  auto aToB = a.signal().subscribeNext([&](int v) {
    if (v > 0) b.sendNext(-v);
    ++relayed;
  });
  auto bToA = b.signal().subscribeNext([&](int v) {
    if (v > 0) a.sendNext(-v);
    ++relayed;
  });
  constexpr int kRounds = 2000;
  std::thread other([&] {
    for (int i = 1; i <= kRounds; ++i) b.sendNext(i);
  });
  for (int i = 1; i <= kRounds; ++i) a.sendNext(i);
  other.join();
  // Each subject carries 2000 positive values and 2000 negated ones from the other, which are not
  // passed on again: 8000 callbacks. The count is final, because a thread delivers what was queued
  // for it before its own send returns, and both senders are done.
  EXPECT_EQ(relayed.load(), 4 * kRounds);
}

// A replay subject calls no subscriber under its lock, and a subscriber that
// arrives while values flow gets the kept ones, then the live ones, in order.
TEST_F(SubjectTest, ReplaySubjectDeliversOutsideItsLock) {
  auto replay = ReplaySubject<int>::anyThread();
  auto other = Subject<int>::anyThread();
  std::atomic<int> got{0};
  auto fromReplay = replay.signal().subscribeNext([&](int v) {
    if (v > 0) other.sendNext(-v);
    ++got;
  });
  auto fromOther = other.signal().subscribeNext([&](int v) {
    if (v > 0) replay.sendNext(-v);
    ++got;
  });
  constexpr int kRounds = 1000;
  std::thread sender([&] {
    for (int i = 1; i <= kRounds; ++i) other.sendNext(i);
  });
  for (int i = 1; i <= kRounds; ++i) replay.sendNext(i);
  for (int n = 0; n < 20; ++n) {
    std::vector<int> seen;
    std::mutex mutex;
    auto late = replay.signal().subscribeNext([&](int v) {
      std::lock_guard lock(mutex);
      seen.push_back(v);
    });
    late.dispose();
    std::lock_guard lock(mutex);
    // All 1000 positive values were sent before the first late subscription, but the other thread
    // may still be adding negated ones, so only a lower bound can be checked.
    EXPECT_GE(seen.size(), static_cast<size_t>(kRounds));
  }
  sender.join();
  EXPECT_EQ(got.load(), 4 * kRounds);
}

// A subject's subscribers expect their events on one thread: feeding it from a
// second one fails loudly in debug builds, unless it was made for that.
TEST_F(SubjectTest, FeedingASubjectFromASecondThreadFailsLoudly) {
  Subject<int> subject;
  ReplaySubject<int> replay;
  subject.sendNext(1);
  replay.sendNext(1);
  std::thread([&] { Subject<int>::anyThread().sendNext(2); }).join();
  auto shared = Subject<int>::anyThread();
  shared.sendNext(1);
  std::thread([&] { shared.sendNext(2); }).join();
#if defined(TOLVAN_DEBUG_CHECKS)
  // This style runs each death test in a freshly started copy of the test program. The offending
  // thread starts inside the statement, so the failed check ends that copy and not this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([&] { subject.sendNext(2); }).join(), "fed from one thread");
  EXPECT_DEATH(std::thread([&] { replay.sendCompleted(); }).join(), "fed from one thread");
#endif
}

}  // namespace
}  // namespace rx
