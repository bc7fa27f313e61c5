/*
 * Checks the observable contract of Signal: event grammar, clean-up on termination and disposal,
 * state per subscription, serialised delivery across threads, and operator output. Sources that
 * send on their own go through wait, which drives the main loop until a terminal event and returns
 * what was recorded. Where the order of events matters, a Recorder subscribes first and the test
 * then sends by hand through a SignalProbe or a Subject, so an expectation depends on the sends
 * above it. In the threaded tests, subscribing starts the threads, and they are joined before the
 * locals they use go away.
 */
#include "rx/Signal.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"

namespace rx {
namespace {

using platform::Error;
using testing::Recorder;
using testing::wait;
using Ints = std::vector<int>;

class SignalTest : public platform::testing::PlatformTest {};

const Error kSignalBoom("test", 7);

// A source that counts its subscriptions and clean-ups and sends by hand.
struct SignalProbe {
  int subscriptions = 0;
  int cleanups = 0;
  // Kept in subscription order after they end, so a test can address an older subscription by
  // index or send to one that is already over.
  std::vector<Subscriber<int>> subscribers;
  Signal<int> signal() {
    // Captures the probe by pointer, so the probe must outlive the signals it hands out and their
    // subscriptions.
    return Signal<int>::create([this](const Subscriber<int>& s) {
      ++subscriptions;
      subscribers.push_back(s);
      return Disposable::action([this] { ++cleanups; });
    });
  }
  // Needs at least one subscription; back() on an empty vector is undefined.
  const Subscriber<int>& last() { return subscribers.back(); }
};

TEST_F(SignalTest, ConstructorsFollowTheGrammar) {
  auto j = wait(Signal<int>::just(5));
  EXPECT_EQ(j.values, Ints{5});
  EXPECT_TRUE(j.completed);
  EXPECT_TRUE(wait(Signal<int>::empty()).completed);
  auto e = wait(Signal<int>::error(kSignalBoom));
  EXPECT_EQ(e.error, kSignalBoom);
  EXPECT_FALSE(e.completed);
  // Recorded without wait, which would sit out its whole timeout on a signal that does not
  // terminate.
  Recorder<int> never(Signal<int>::never());
  runUntilIdle();
  EXPECT_FALSE(never->terminated());
  EXPECT_EQ(wait(Signal<int>::sequence({1, 2, 3})).values, (Ints{1, 2, 3}));
}

TEST_F(SignalTest, ColdSignalRunsItsWorkPerSubscriptionAndDeferBuildsAnew) {
  int built = 0;
  // The factory runs at subscription, not here: built is still 0 after defer, and the two waits
  // then produce 1 and 2.
  auto deferred = Signal<int>::defer([&] { return Signal<int>::just(++built); });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(wait(deferred).values, Ints{1});
  EXPECT_EQ(wait(deferred).values, Ints{2});
}

TEST_F(SignalTest, NothingAfterATerminalEventAndTheCleanUpRuns) {
  SignalProbe p;
  Recorder<int> r(p.signal());
  p.last().sendNext(1);
  p.last().sendCompleted();
  // The three sends after the completion must leave no trace: no second value, no error, and no
  // second clean-up.
  p.last().sendNext(2);
  p.last().sendError(kSignalBoom);
  p.last().sendCompleted();
  EXPECT_EQ(r->values, Ints{1});
  EXPECT_TRUE(r->completed);
  EXPECT_FALSE(r->error);
  EXPECT_EQ(p.cleanups, 1);
  EXPECT_TRUE(p.last().isDisposed());
}

TEST_F(SignalTest, DisposingRunsTheCleanUpThroughTheWholeChain) {
  SignalProbe p;
  auto chain =
      p.signal().map([](int v) { return v + 1; }).filter([](int) { return true; }).flattenMap([](int v) {
        return Signal<int>::just(v);
      });
  Recorder<int> r(chain);
  p.last().sendNext(1);
  r.subscription().dispose();
  EXPECT_EQ(p.cleanups, 1);
  EXPECT_TRUE(p.last().isDisposed());
  p.last().sendNext(2);
  // The 2 here is the first value after map added one. The value sent after the dispose would have
  // arrived as 3.
  EXPECT_EQ(r->values, Ints{2});
}

TEST_F(SignalTest, TakeStopsASynchronousSourceEarly) {
  int sent = 0;
  auto counting = Signal<int>::create([&](const Subscriber<int>& s) {
    // The source sends within subscribe, so it can stop early only by polling isDisposed. take(3)
    // ends the subscription during the third send, and the loop leaves with sent at 3 instead of
    // 1000.
    for (int i = 0; i < 1000 && !s.isDisposed(); ++i) {
      ++sent;
      s.sendNext(i);
    }
    return Disposable();
  });
  EXPECT_EQ(wait(counting.map([](int v) { return v; }).take(3)).values, (Ints{0, 1, 2}));
  EXPECT_EQ(sent, 3);
}

// Stateful operators (take, skip, scan, distinctUntilChanged) keep their
// state per subscription, also while two subscriptions of one chain are live.
TEST_F(SignalTest, OperatorStateIsPerSubscription) {
  Subject<int> subject;
  auto chain =
      subject.signal().skip(1).distinctUntilChanged().scan(0, [](int acc, int v) { return acc + v; }).take(2);
  Recorder<int> first(chain);
  subject.sendNext(1);  // skipped by the first only
  Recorder<int> second(chain);
  for (int v : {2, 3, 3, 4}) subject.sendNext(v);
  // The first subscription skips 1, then sees 2, 3, 3, 4. The repeated 3 is dropped, the sums are
  // 2 and 2 + 3 = 5, and take(2) completes before the 4 counts. The second skips 2 and sums 3 and
  // 3 + 4 = 7.
  EXPECT_EQ(first->values, (Ints{2, 5}));
  EXPECT_TRUE(first->completed);
  EXPECT_EQ(second->values, (Ints{3, 7}));  // skips the first 2, drops the repeated one
  EXPECT_TRUE(second->completed);
  // A later subscription starts afresh.
  EXPECT_EQ(wait(Signal<int>::sequence({5, 6, 7}).skip(1).take(1)).values, (Ints{6}));
}

// A chain of operators fed from two threads runs each value through all its
// stages before the next one starts (their state is only touched in turn).
TEST_F(SignalTest, OperatorChainFedFromTwoThreadsSeesValuesOneAtATime) {
  constexpr int kPerThread = 5000;
  std::vector<std::thread> threads;
  auto source = Signal<int>::create([&](const Subscriber<int>& s) {
    for (int t = 0; t < 2; ++t) {
      // The subscriber is captured by value because the thread outlives the reference passed to
      // the create block.
      threads.emplace_back([s] {
        for (int i = 0; i < kPerThread; ++i) s.sendNext(1);
      });
    }
    return Disposable();
  });
  // The source sends no completion, so take has to end the signal. It stops at 9999 of the 10000
  // values sent. Each input is 1, so the running sum must read 1, 2, 3 up to 9999; two overlapping
  // scan steps would lose or repeat a number.
  auto counted = source.filter([](int v) { return v > 0; })
                     .scan(0, [](int acc, int v) { return acc + v; })
                     .map([](int n) { return n; })
                     .take(2 * kPerThread - 1);
  Recorder<int> r(counted);
  // Joining first makes the recording complete and readable here without a lock.
  for (auto& t : threads) t.join();
  ASSERT_TRUE(r->completed);
  ASSERT_EQ(r->values.size(), size_t(2 * kPerThread - 1));
  for (size_t i = 0; i < r->values.size(); ++i) ASSERT_EQ(r->values[i], int(i) + 1);
}

TEST_F(SignalTest, SubscriberMayDisposeItselfInsideItsCallback) {
  SignalProbe p;
  Subscription self;
  std::vector<int> got;
  auto marker = std::make_shared<int>(42);  // freed by the dispose below if released too early
  // self is assigned only after subscribeNext returns. That works because the probe sends nothing
  // during subscription, so the callback finds a valid handle. marker is captured by value, which
  // ties its lifetime to the callback object.
  self = p.signal().subscribeNext([&, marker](int v) {
    got.push_back(v);
    self.dispose();
    got.push_back(*marker);  // the running callback's captures are still alive
  });
  p.last().sendNext(1);
  p.last().sendNext(2);
  EXPECT_EQ(got, (Ints{1, 42}));
  EXPECT_EQ(p.cleanups, 1);
}

TEST_F(SignalTest, SubscriberMayMakeTheSourceFireAgainInsideItsCallback) {
  Subject<int> subject;
  std::vector<int> got;
  auto d = subject.signal().subscribeNext([&](int v) {
    got.push_back(v);
    // Sends from within the delivery of the previous value, so 1 triggers 2 and 2 triggers 3.
    // Delivery must neither deadlock on its own serialisation nor lose the nested value.
    if (v < 3) subject.sendNext(v + 1);
  });
  subject.sendNext(1);
  EXPECT_EQ(got, (Ints{1, 2, 3}));
  d.dispose();
}

TEST_F(SignalTest, EventsFromAnotherThreadAreSerialisedAndStopAtDispose) {
  std::atomic<bool> stop{false};
  std::atomic<int> inCallback{0};
  std::atomic<bool> overlapped{false};
  std::atomic<int> after{0};
  std::atomic<bool> disposed{false};
  std::vector<std::thread> threads;
  auto source = Signal<int>::create([&](const Subscriber<int>& s) {
    for (int t = 0; t < 2; ++t) {
      threads.emplace_back([s, &stop] {
        for (int i = 0; !stop; ++i) s.sendNext(i);
      });
    }
    // Disposing is what ends the sender loops; without this clean-up the joins below would not
    // return.
    return Disposable::action([&] { stop = true; });
  });
  auto sub = source.map([](int v) { return v; }).subscribeNext([&](int) {
    // fetch_add returns the count before the increment, so anything but 0 means the other thread
    // is inside the callback at the same moment.
    if (inCallback.fetch_add(1) != 0) overlapped = true;
    if (disposed) ++after;
    inCallback.fetch_sub(1);
  });
  // The predicate is never true, so this simply gives the threads 30ms to deliver.
  runUntil([&] { return false; }, std::chrono::milliseconds(30));
  sub.dispose();
  // Set after dispose has returned, so after counts callbacks that were still running or began
  // later.
  disposed = true;
  for (auto& t : threads) t.join();
  EXPECT_FALSE(overlapped);
  EXPECT_LE(after, 1);  // events are serialised: at most the one already running finishes
  EXPECT_TRUE(stop);
}

TEST_F(SignalTest, DisposingFromACallbackWhileAnotherThreadDeliversDoesNotDeadlock) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  auto threaded = Signal<int>::create([&](const Subscriber<int>& s) {
    threads.emplace_back([s, &stop] {
      for (int i = 0; !stop && !s.isDisposed(); ++i) s.sendNext(i);
    });
    return Disposable();
  });
  std::atomic<int> seen{0};
  platform::testing::ThreadWait thousandSeen;
  Subscription self;
  // The threads start delivering while subscribeNext is still running, possibly before self is
  // assigned. The test holds this lock across the assignment, so the callback that disposes waits
  // until the handle is there.
  std::mutex selfMutex;
  {
    std::lock_guard lock(selfMutex);
    self = Signal<int>::merge({threaded, threaded}).subscribeNext([&](int) {
      // The atomic increment gives each callback its own number, so exactly one of them sees 1000
      // and disposes.
      if (++seen == 1000) {
        {
          std::lock_guard lock(selfMutex);
          self.dispose();
        }
        thousandSeen.notify();
      }
    });
  }
  // The result is kept and checked only after the joins. Setting stop also ends the loops if the
  // wait gave up, and destroying a thread that was not joined would terminate the process.
  const bool reached = thousandSeen.waitUntil([&] { return seen >= 1000; });
  stop = true;
  for (auto& t : threads) t.join();
  EXPECT_TRUE(reached);
  EXPECT_FALSE(self.isActive());
}

// One table row: op is applied to a sequence of input, and the result must equal expected and
// complete. The name labels a failure.
struct OpCase {
  const char* name;
  std::function<Signal<int>(Signal<int>)> op;
  Ints input;
  Ints expected;
};

TEST_F(SignalTest, SingleSourceOperators) {
  // Some rows pin edge cases: distinct compares with the previous value only, so 1, 1, 2, 1, 1
  // gives 1, 2, 1; take0 completes with no values; aggregateEmpty still yields its seed, 5; then
  // drops the source's own values.
  const std::vector<OpCase> cases = {
      {"map", [](auto s) { return s.map([](int v) { return v * 10; }); }, {1, 2}, {10, 20}},
      {"filter", [](auto s) { return s.filter([](int v) { return v % 2; }); }, {1, 2, 3}, {1, 3}},
      {"ignoreValues", [](auto s) { return s.ignoreValues(); }, {1, 2}, {}},
      {"take", [](auto s) { return s.take(2); }, {1, 2, 3}, {1, 2}},
      {"take0", [](auto s) { return s.take(0); }, {1}, {}},
      {"skip", [](auto s) { return s.skip(2); }, {1, 2, 3}, {3}},
      {"takeWhile", [](auto s) { return s.takeWhile([](int v) { return v < 3; }); }, {1, 2, 3, 1}, {1, 2}},
      {"distinct", [](auto s) { return s.distinctUntilChanged(); }, {1, 1, 2, 1, 1}, {1, 2, 1}},
      {"scan", [](auto s) { return s.scan(0, [](int a, int v) { return a + v; }); }, {1, 2, 3}, {1, 3, 6}},
      {"aggregate",
       [](auto s) { return s.aggregate(0, [](int a, int v) { return a + v; }); },
       {1, 2, 3},
       {6}},
      {"aggregateEmpty", [](auto s) { return s.aggregate(5, [](int a, int v) { return a + v; }); }, {}, {5}},
      {"startWith", [](auto s) { return s.startWith(0); }, {1}, {0, 1}},
      {"concat", [](auto s) { return s.concat(Signal<int>::just(9)); }, {1}, {1, 9}},
      {"then", [](auto s) { return s.then([] { return Signal<int>::just(9); }); }, {1, 2}, {9}},
      {"thenSignal", [](auto s) { return s.then(Signal<int>::just(8)); }, {1}, {8}},
      {"merge", [](auto s) { return s.merge(Signal<int>::just(9)); }, {1}, {1, 9}},
      {"flattenMap",
       [](auto s) { return s.flattenMap([](int v) {
                      // The inner sequence sends everything on subscription, so the pairs come out
                      // in order and do not interleave.
                      return Signal<int>::sequence({v, v});
                    }); },
       {1, 2},
       {1, 1, 2, 2}},
      {"flattenMapLatest",
       [](auto s) { return s.flattenMapLatest([](int v) { return Signal<int>::just(v); }); },
       {1, 2},
       {1, 2}},
      {"doNext", [](auto s) { return s.doNext([](int) {}); }, {1}, {1}},
      {"catchReturn", [](auto s) { return s.catchReturn(5); }, {1}, {1}},
  };
  for (const auto& c : cases) {
    auto r = wait(c.op(Signal<int>::sequence(c.input)));
    EXPECT_EQ(r.values, c.expected) << c.name;
    EXPECT_TRUE(r.completed) << c.name;
  }
}

TEST_F(SignalTest, CollectGathersAllValues) {
  auto r = wait(Signal<int>::sequence({3, 1, 2}).collect());
  // One value holds the whole list in order of arrival, unsorted.
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0], (Ints{3, 1, 2}));
}

TEST_F(SignalTest, ErrorsPassThroughOperatorsAndCatchReplacesThem) {
  // Sends a value before failing, so the cases below cover an error that arrives mid-stream.
  auto failing = Signal<int>::just(1).concat(Signal<int>::error(kSignalBoom));
  const std::vector<std::function<Signal<int>(Signal<int>)>> passing = {
      [](auto s) { return s.map([](int v) { return v; }); },
      [](auto s) { return s.collect().map([](const Ints& v) { return int(v.size()); }); },
      [](auto s) { return s.flattenMap([](int v) { return Signal<int>::just(v); }); },
      [](auto s) { return s.then([] { return Signal<int>::just(0); }); },
      [](auto s) { return s.doNext([](int) {}); },
  };
  for (const auto& op : passing) EXPECT_EQ(wait(op(failing)).error, kSignalBoom);

  // The replacement continues the stream: the 1 sent before the error is kept and 9 follows it.
  EXPECT_EQ(wait(failing.catchTo(Signal<int>::just(9))).values, (Ints{1, 9}));
  Error seen;
  auto caught = wait(failing.catchError([&](const Error& e) {
    seen = e;
    return Signal<int>::empty();
  }));
  EXPECT_EQ(seen, kSignalBoom);
  EXPECT_TRUE(caught.completed);
}

TEST_F(SignalTest, SideEffectHooks) {
  Ints nexts;
  int errors = 0, completions = 0, disposals = 0;
  // The hooks capture the counters by reference, so the three runs below add up in the same
  // variables.
  auto hooked = [&](Signal<int> s) {
    return s.doNext([&](int v) { nexts.push_back(v); })
        .doError([&](const Error&) { ++errors; })
        .doCompleted([&] { ++completions; })
        .doDisposed([&] { ++disposals; });
  };
  wait(hooked(Signal<int>::sequence({1, 2})));
  wait(hooked(Signal<int>::error(kSignalBoom)));
  // Ended by hand with neither an error nor a completion, so it raises disposals alone.
  Recorder<int> open(hooked(Signal<int>::never()));
  open.subscription().dispose();
  EXPECT_EQ(nexts, (Ints{1, 2}));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(disposals, 3);  // completed, failed, disposed
}

TEST_F(SignalTest, RetryResubscribesUpToTheLimit) {
  for (int failures : {0, 2, 3}) {
    int attempts = 0;
    auto flaky = Signal<int>::defer([&] {
      // Counts attempts, since defer calls this again on each subscription. retry(2) allows three:
      // with 2 failures the third attempt sends 3, which is failures + 1; with 3 failures all
      // attempts are used up and the last error comes through.
      return ++attempts <= failures ? Signal<int>::error(kSignalBoom) : Signal<int>::just(attempts);
    });
    auto r = wait(flaky.retry(2));
    if (failures <= 2) {
      EXPECT_EQ(r.values, Ints{failures + 1});
    } else {
      EXPECT_EQ(r.error, kSignalBoom);
      EXPECT_EQ(attempts, 3);
    }
  }
}

TEST_F(SignalTest, FlattenMapCompletesAfterEveryInnerAndDisposesThemAll) {
  SignalProbe outer, inner;
  Recorder<int> r(outer.signal().flattenMap([&](int) { return inner.signal(); }));
  outer.last().sendNext(1);
  outer.last().sendNext(2);
  // The outer signal ends while both inner ones run, so completion must wait for them. One inner
  // then completes and the other is cut off by the dispose, which together make the two clean-ups.
  outer.last().sendCompleted();
  inner.subscribers[0].sendNext(10);
  inner.subscribers[0].sendCompleted();
  EXPECT_FALSE(r->completed);
  inner.subscribers[1].sendNext(20);
  r.subscription().dispose();
  EXPECT_EQ(r->values, (Ints{10, 20}));
  EXPECT_EQ(inner.cleanups, 2);
}

TEST_F(SignalTest, SwitchToLatestDisposesThePreviousInner) {
  Subject<Signal<int>> outer;
  SignalProbe a, b;
  Recorder<int> r(outer.signal().switchToLatest());
  outer.sendNext(a.signal());
  a.last().sendNext(1);
  outer.sendNext(b.signal());
  EXPECT_EQ(a.cleanups, 1);
  // Sent through the replaced inner's subscriber, so it must not reach the recorder.
  a.last().sendNext(2);
  b.last().sendNext(3);
  outer.sendCompleted();
  EXPECT_FALSE(r->completed);  // the latest inner still runs
  b.last().sendCompleted();
  EXPECT_EQ(r->values, (Ints{1, 3}));
  EXPECT_TRUE(r->completed);
}

TEST_F(SignalTest, ConcatSubscribesTheNextOnlyAfterTheFirstCompletes) {
  SignalProbe a, b;
  Recorder<int> r(Signal<int>::concat({a.signal(), b.signal()}));
  // Subscribing to b early would start its work, and lose its values, while a still runs.
  EXPECT_EQ(b.subscriptions, 0);
  a.last().sendNext(1);
  a.last().sendCompleted();
  EXPECT_EQ(b.subscriptions, 1);
  b.last().sendNext(2);
  b.last().sendCompleted();
  EXPECT_EQ(r->values, (Ints{1, 2}));
  EXPECT_TRUE(r->completed);
}

TEST_F(SignalTest, TakeUntilCompletesOnTriggerValueOrCompletion) {
  for (bool byCompletion : {false, true}) {
    SignalProbe src;
    Subject<Unit> trigger;
    Recorder<int> r(src.signal().takeUntil(trigger.signal()));
    src.last().sendNext(1);
    // Both ways of ending the trigger must complete the result, drop the later 2 and clean up the
    // source.
    byCompletion ? trigger.sendCompleted() : trigger.sendNext(unit);
    src.last().sendNext(2);
    EXPECT_EQ(r->values, Ints{1});
    EXPECT_TRUE(r->completed);
    EXPECT_EQ(src.cleanups, 1);
  }
}

TEST_F(SignalTest, CombineLatestAndZip) {
  Subject<int> a;
  Subject<std::string> b;
  Recorder<std::tuple<int, std::string>> latest(combineLatest(a.signal(), b.signal()));
  Recorder<std::tuple<int, std::string>> zipped(zip(a.signal(), b.signal()));
  // combineLatest waits until both sides have a value, so the 1 is overwritten by 2 before "x"
  // arrives. zip queues instead and pairs by position: 1 with "x", 2 with "y".
  a.sendNext(1);
  a.sendNext(2);
  b.sendNext("x");
  a.sendNext(3);
  b.sendNext("y");
  using P = std::tuple<int, std::string>;
  EXPECT_EQ(latest->values, (std::vector<P>{{2, "x"}, {3, "x"}, {3, "y"}}));
  EXPECT_EQ(zipped->values, (std::vector<P>{{1, "x"}, {2, "y"}}));
  a.sendCompleted();
  EXPECT_FALSE(latest->completed);
  EXPECT_FALSE(zipped->completed);  // 3 still waits for a partner
  // Pairs with the queued 3. Now a has completed and its queue is empty, so zip can form no
  // further pair and completes, while combineLatest still waits for b.
  b.sendNext("z");
  EXPECT_TRUE(zipped->completed);
  b.sendCompleted();
  EXPECT_TRUE(latest->completed);

  EXPECT_EQ(wait(combineLatest(std::vector<Signal<int>>{Signal<int>::just(1), Signal<int>::just(2)})).values,
            (std::vector<Ints>{{1, 2}}));
  // The 2 finds no partner in the shorter sequence and is left out.
  EXPECT_EQ(
      wait(zip(std::vector<Signal<int>>{Signal<int>::sequence({1, 2}), Signal<int>::sequence({3})})).values,
      (std::vector<Ints>{{1, 3}}));
  // With no inputs there is nothing to wait for, so it completes instead of hanging.
  EXPECT_TRUE(wait(combineLatest(std::vector<Signal<int>>{})).completed);
  EXPECT_EQ(
      wait(combineLatest(std::vector<Signal<int>>{Signal<int>::just(1), Signal<int>::error(kSignalBoom)}))
          .error,
      kSignalBoom);
}

TEST_F(SignalTest, FirstHelperDrivesTheMainLoop) {
  auto later = Signal<int>::create([](const Subscriber<int>& s) {
    // The value is posted to the main loop, so it arrives only because first drives that loop. The
    // source does not complete; take(1) inside first ends the wait.
    platform::dispatchMain([s] { s.sendNext(4); });
    return Disposable();
  });
  EXPECT_EQ(testing::first(later), 4);
  EXPECT_EQ(testing::first(Signal<int>::empty()), std::nullopt);
}

}  // namespace
}  // namespace rx
