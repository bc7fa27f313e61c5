#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/testing/PlatformTest.h"

using namespace std::chrono_literals;

namespace platform {
namespace {

class RunLoopTest : public testing::PlatformTest {};

TEST_F(RunLoopTest, PostedTasksRunInPostOrderThroughNestedRunsAndLaterPosts) {
  auto& loop = RunLoop::main();
  std::vector<std::string> order;
  loop.post([&] {
    order.push_back("a");
    loop.post([&] { order.push_back("d, posted by a"); });
    // A nested run takes the older tasks first.
    loop.runUntilIdle();
    order.push_back("a again");
  });
  loop.post([&] { order.push_back("b"); });
  loop.post([&] { order.push_back("c"); });
  EXPECT_EQ(loop.pendingTaskCount(), 3u);
  EXPECT_TRUE(loop.runUntilIdle());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d, posted by a", "a again"}));
  EXPECT_EQ(loop.pendingTaskCount(), 0u);
  EXPECT_FALSE(loop.runUntilIdle());
}

TEST_F(RunLoopTest, TimerFiresWhenClockPassesItsDelayAndNotBefore) {
  int fired = 0;
  ScheduledTask grace(120s, [&] { ++fired; });
  advance(119s);
  EXPECT_EQ(fired, 0);
  advance(999ms);
  EXPECT_EQ(fired, 0);
  advance(1ms);
  EXPECT_EQ(fired, 1);
  advance(1000s);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(grace.isScheduled());
}

TEST_F(RunLoopTest, AdvanceFiresTimersInDueOrderAtTheirOwnTime) {
  std::vector<std::pair<int, MonoTime>> order;
  const MonoTime start = clock().monotonicNow();
  ScheduledTask a(30s, [&] { order.push_back({3, clock().monotonicNow()}); });
  ScheduledTask b(10s, [&] { order.push_back({1, clock().monotonicNow()}); });
  ScheduledTask c(20s, [&] {
    order.push_back({2, clock().monotonicNow()});
    // A timer scheduled from a firing timer, due inside the same advance.
    dispatchMainAfter(5s, [&] { order.push_back({25, clock().monotonicNow()}); });
  });
  advance(60s);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0].first, 1);
  EXPECT_EQ(order[0].second - start, 10s);
  EXPECT_EQ(order[1].first, 2);
  EXPECT_EQ(order[2].first, 25);
  EXPECT_EQ(order[2].second - start, 25s);
  EXPECT_EQ(order[3].first, 3);
}

TEST_F(RunLoopTest, RepeatingTimerFiresEachIntervalAndStopsWhenOwnerIsGone) {
  struct Owner {
    int count = 0;
  };
  auto owner = std::make_shared<Owner>();
  auto timer = Timer::scheduledWeak<Owner>(owner, 60s, true, [](Owner& o, Timer&) { ++o.count; });
  advance(180s);
  EXPECT_EQ(owner->count, 3);
  std::weak_ptr<Owner> weakOwner = owner;
  owner.reset();
  EXPECT_TRUE(weakOwner.expired()) << "the timer must not keep its owner alive";
  advance(60s);
  EXPECT_FALSE(timer->isValid());
  EXPECT_FALSE(loop().nextTimerDue().has_value());
}

TEST_F(RunLoopTest, InvalidateFromInsideCallbackStopsRepeats) {
  int fired = 0;
  auto timer = Timer::scheduled(1s, true, [&](Timer& t) {
    if (++fired == 2) t.invalidate();
  });
  advance(10s);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, SerialQueueKeepsOrderAndDeliversOnMain) {
  SerialQueue queue("com.tolvan.test");
  std::vector<int> seen;
  std::atomic<bool> done{false};
  for (int i = 0; i < 200; ++i) {
    queue.async([&seen, i] { seen.push_back(i); });
  }
  int result = 0;
  queue.asyncThenMain<int>([] { return 42; },
                           [&](int v) {
                             EXPECT_TRUE(isMainThread());
                             result = v;
                             done = true;
                           });
  ASSERT_TRUE(runUntil([&] { return done.load(); }));
  EXPECT_EQ(result, 42);
  ASSERT_EQ(seen.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(RunLoopTest, SyncOnOwnQueueRunsInline) {
  SerialQueue queue("com.tolvan.test.sync");
  bool inner = false;
  queue.sync([&] { queue.sync([&] { inner = queue.isCurrent(); }); });
  EXPECT_TRUE(inner);
}

// Idle only with nothing queued and nothing running: a task that has left
// the queue but not ended still counts.
TEST_F(RunLoopTest, SerialQueueIsIdleOnlyWithNothingQueuedOrRunning) {
  SerialQueue queue("com.tolvan.test.idle");
  EXPECT_TRUE(queue.isIdle());
  std::promise<void> started, release;
  auto gate = release.get_future().share();
  queue.async([&started, gate] {
    started.set_value();
    gate.wait();
  });
  started.get_future().wait();
  EXPECT_FALSE(queue.isIdle());  // running, nothing queued behind it
  bool later = false;
  queue.async([&later] { later = true; });
  EXPECT_FALSE(queue.isIdle());
  release.set_value();
  queue.sync([] {});
  EXPECT_TRUE(later);
  EXPECT_TRUE(queue.isIdle());
}

// A thread that touched it ends only once the test is about to join it
// (so a worker left to end on its own is still ending when the join
// returns), and marks that it has.
struct SerialQueueWorkerEndMark {
  std::shared_future<void> mayEnd;
  std::atomic<bool>* ended = nullptr;
  ~SerialQueueWorkerEndMark() {
    if (!ended) return;
    mayEnd.wait_for(testing::kTestWaitLimit);
    *ended = true;
  }
};
thread_local SerialQueueWorkerEndMark tSerialQueueWorkerEndMark;

// A queue may be destroyed by a task running on it (the last owner was that
// task): the worker finishes what is queued and ends without touching the
// destroyed queue, and is joined afterwards rather than left running loose
// (a worker still ending while the process exits crashes the leak checker).
TEST_F(RunLoopTest, SerialQueueDestroyedFromItsOwnTask) {
  auto queue = std::make_shared<SerialQueue>("com.tolvan.test.self");
  std::promise<void> released;
  auto releasedFuture = released.get_future().share();
  std::atomic<int> ran{0};
  std::atomic<bool> workerEnded{false};
  std::promise<void> mayEnd;
  queue->async(
      [owner = queue, releasedFuture, &ran, &workerEnded, mayEndFuture = mayEnd.get_future().share()] {
        tSerialQueueWorkerEndMark.mayEnd = mayEndFuture;
        tSerialQueueWorkerEndMark.ended = &workerEnded;
        releasedFuture.wait();
        ++ran;
      });
  queue->async([&ran] { ++ran; });
  queue.reset();
  released.set_value();
  ASSERT_TRUE(runUntil([&] { return ran.load() == 2; }));
  // The worker's thread has wholly ended once its join returns.
  mayEnd.set_value();
  SerialQueue::joinRetiredWorkers(
      std::chrono::duration_cast<std::chrono::milliseconds>(testing::kTestWaitLimit));
  EXPECT_TRUE(workerEnded.load());
}

TEST_F(RunLoopTest, PostsFromOtherThreadsWakeTheLoop) {
  std::atomic<int> got{0};
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) dispatchMain([&] { ++got; });
  });
  ASSERT_TRUE(runUntil([&] { return got.load() == 100; }));
  t.join();
}

// run() sleeps with no deadline of its own: what ends its wait is a post,
// stop(), or a timer another thread schedules (which may be due before the
// wait would end). A loop that missed the timer would sleep for hours here.
TEST_F(RunLoopTest, RunWakesForATimerAnotherThreadSchedules) {
  for (int round = 0; round < 20; ++round) {
    std::thread t([] { dispatchMainAfter(Duration::zero(), [] { RunLoop::main().stop(); }); });
    loop().run();
    t.join();
  }
}

// A pipe the loop watches, as the URL loader's sockets are watched.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    ::close(read);
    ::close(write);
  }
  void put() const { EXPECT_EQ(::write(write, "x", 1), 1); }
  void take() const {
    char c;
    while (::read(read, &c, 1) == 1) {
    }
  }
};

TEST_F(RunLoopTest, WatchedFdsAndPostsWakeALoopWaitingOnThem) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  std::vector<short> seen;
  loop().watchFd(pipe.read, POLLIN, [&](short revents) {
    seen.push_back(revents);
    pipe.take();
  });
  // Waiting on the fd, the loop still wakes for a post from another thread,
  // long before its wait is over.
  std::atomic<bool> ran{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread poster([&] { dispatchMain([&] { ran = true; }); });
  while (!ran.load() && std::chrono::steady_clock::now() - start < 10s) loop().runOnce(30s);
  poster.join();
  EXPECT_TRUE(ran.load());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(seen.empty());
  // Bytes from another thread run the callback on the loop.
  std::thread writer([&] { pipe.put(); });
  ASSERT_TRUE(runUntil([&] { return !seen.empty(); }));
  writer.join();
  EXPECT_TRUE(seen[0] & POLLIN);
  // Unwatched, ready bytes run nothing.
  loop().unwatchFd(pipe.read);
  pipe.put();
  loop().runOnce(0ms);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RunLoopTest, AnFdUnwatchedByAnotherCallbackOfTheSameTurnIsNotCalled) {
  Pipe a, b;
  ASSERT_GE(a.read, 0);
  ASSERT_GE(b.read, 0);
  int calls = 0;
  loop().watchFd(a.read, POLLIN, [&](short) {
    ++calls;
    loop().unwatchFd(a.read);
    loop().unwatchFd(b.read);
  });
  loop().watchFd(b.read, POLLIN, [&](short) {
    ++calls;
    loop().unwatchFd(a.read);
    loop().unwatchFd(b.read);
  });
  a.put();
  b.put();
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  loop().runOnce(0ms);
  EXPECT_EQ(calls, 1);
}

// A few watched fds are polled from the stack, more from the heap; a
// callback that runs the loop again polls from its own.
TEST_F(RunLoopTest, EveryOneOfManyWatchedFdsRunsItsCallbackAlsoFromANestedTurn) {
  for (size_t count : {3u, 40u}) {
    SCOPED_TRACE(count);
    std::vector<std::unique_ptr<Pipe>> pipes;
    std::vector<int> calls(count, 0);
    for (size_t i = 0; i < count; ++i) {
      pipes.push_back(std::make_unique<Pipe>());
      ASSERT_GE(pipes.back()->read, 0);
      loop().watchFd(pipes[i]->read, POLLIN, [&, i](short) {
        pipes[i]->take();
        ++calls[i];
        // The first one writes to all the others and waits, inside its
        // callback, until each of theirs has run.
        if (i == 0) {
          for (size_t k = 1; k < count; ++k) pipes[k]->put();
          EXPECT_TRUE(runUntil(
              [&] { return std::all_of(calls.begin() + 1, calls.end(), [](int n) { return n > 0; }); }));
        }
      });
    }
    pipes[0]->put();
    ASSERT_TRUE(
        runUntil([&] { return std::all_of(calls.begin(), calls.end(), [](int n) { return n > 0; }); }));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), static_cast<long>(count));
    for (const auto& pipe : pipes) loop().unwatchFd(pipe->read);
  }
}

TEST_F(RunLoopTest, RealTimeTimersRunWhatEverTheClockAndResetHooksRunOnReset) {
  // The manual clock stands still; an I/O library's timer follows real time.
  bool fired = false, cancelledFired = false;
  loop().scheduleRealTime(1ms, [&] { fired = true; });
  loop().cancelRealTime(loop().scheduleRealTime(0ms, [&] { cancelledFired = true; }));
  ASSERT_TRUE(runUntil([&] { return fired; }));
  EXPECT_FALSE(cancelledFired);
  int resets = 0;
  const auto hook = loop().addResetHook([&] { ++resets; });
  loop().reset();
  EXPECT_EQ(resets, 1);
  loop().removeResetHook(hook);
  loop().reset();
  EXPECT_EQ(resets, 1);
}

TEST_F(RunLoopTest, BeforeWaitObserversRunOnceAfterEachBurstOfWorkAndNotWhileIdle) {
  int observed = 0, ran = 0;
  const auto observer = loop().addBeforeWaitObserver([&] { ++observed; });
  // A burst of three tasks: one call, when the loop is about to wait again.
  for (int i = 0; i < 3; ++i) dispatchMain([&] { ++ran; });
  loop().runOnce(0ms);
  loop().runOnce(0ms);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(observed, 1);
  // Nothing ran since: waiting again calls nobody.
  loop().runOnce(0ms);
  EXPECT_EQ(observed, 1);
  // An observer's own post ends the wait at once and is a burst of its own.
  const auto turns = loop().turnsRun();
  const auto poster = loop().addBeforeWaitObserver([&] {
    if (ran == 4) dispatchMain([&] { ++ran; });
  });
  dispatchMain([&] { ++ran; });
  ASSERT_TRUE(runUntil([&] { return ran == 5; }, 5s));
  loop().runOnce(0ms);
  EXPECT_EQ(loop().turnsRun(), turns + 2);
  EXPECT_EQ(observed, 3);
  loop().removeBeforeWaitObserver(poster);
  loop().removeBeforeWaitObserver(observer);
  dispatchMain([&] { ++ran; });
  loop().runOnce(0ms);
  loop().runOnce(0ms);
  EXPECT_EQ(observed, 3);
}

}  // namespace
}  // namespace platform
