/*
 * Checks SignalProducer from its constructors through its operators to schedulers, mostly by
 * comparing the full list of recorded events with an expected one. Sources are either synchronous
 * producers, a ProducerProbe whose emitters the test drives by hand, or hot pipes where the moment
 * of subscribing matters. Many tests also count starts and clean-ups, so that a run which delivers
 * the right events but leaves its work alive still fails. Tests that involve another thread or the
 * main loop wait for a condition before they check it.
 */
#include "rx/SignalProducer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"
#include "rx/HotSignal.h"
#include "rx/ProducerTesting.h"

namespace rx {
namespace {

using platform::Error;
using testing::EventRecorder;
using testing::waitEvents;
using Ev = Event<int>;
using Evs = std::vector<Ev>;
using Producer = SignalProducer<int>;

class SignalProducerTest : public platform::testing::PlatformTest {};

// The code 7 comes back in expectations further down: "failed 7" in the hook log, the value 7 made
// by flatMapError, and 8 after mapError adds one.
const Error kProducerBoom("test", 7);

// Builds an expected event list. values({}) is a lone completion, and passing std::nullopt as the
// last event describes a run that has not ended yet.
Evs values(std::initializer_list<int> vs, std::optional<Ev> last = Ev::completion()) {
  Evs out;
  for (int v : vs) out.push_back(Ev::ofValue(v));
  if (last) out.push_back(*last);
  return out;
}

// A producer that counts its starts and clean-ups and sends by hand.
struct ProducerProbe {
  int starts = 0;
  int cleanups = 0;
  std::vector<Emitter<int>> emitters;
  Producer producer() {
    // The work captures this, so the probe must stay in place and outlive every run started from
    // it, including the clean-up.
    return Producer::create([this](const Emitter<int>& o) {
      ++starts;
      // Kept in order of starting, so emitters[0] belongs to the first run even after later ones
      // have begun.
      emitters.push_back(o);
      return Disposable::action([this] { ++cleanups; });
    });
  }
  // Needs at least one start before it, since back() on an empty vector is undefined. The
  // reference may dangle after another start, because the vector can reallocate.
  const Emitter<int>& last() { return emitters.back(); }
};

TEST_F(SignalProducerTest, ConstructorsFollowTheGrammar) {
  struct Case {
    const char* name;
    Producer producer;
    Evs expected;
  };
  const Case cases[] = {
      {"value", Producer::value(4), values({4})},
      {"values", Producer::values({1, 2, 3}), values({1, 2, 3})},
      {"error", Producer::error(kProducerBoom), {Ev::ofFailure(kProducerBoom)}},
      {"empty", Producer::empty(), {Ev::completion()}},
      {"result ok", Producer::result(Result<int>::success(2)), values({2})},
      {"result failed",
       Producer::result(Result<int>::failure(kProducerBoom)),
       {Ev::ofFailure(kProducerBoom)}},
      {"default", Producer(), {Ev::completion()}},
  };
  for (const auto& c : cases) EXPECT_EQ(waitEvents(c.producer), c.expected) << c.name;

  // never() has no ending to wait for, so it is recorded directly and the loop is run until idle
  // before checking that nothing arrived.
  EventRecorder<int> never(Producer::never());
  runUntilIdle();
  EXPECT_TRUE(never->empty());
}

TEST_F(SignalProducerTest, WorkRunsAnewForEveryStartAndDeferBuildsAnew) {
  ProducerProbe p;
  auto producer = p.producer();
  EXPECT_EQ(p.starts, 0);
  // Two starts of one producer give two separate runs: the value sent through emitters[0] below
  // reaches a and leaves b empty.
  EventRecorder<int> a(producer), b(producer);
  EXPECT_EQ(p.starts, 2);
  p.emitters[0].sendValue(1);
  EXPECT_EQ(*a, values({1}, std::nullopt));
  EXPECT_TRUE(b->empty());

  int built = 0;
  // The counter is raised inside the factory, so the value tells which call built the producer: 1
  // for the first start, 2 for the second.
  auto deferred = Producer::defer([&] { return Producer::value(++built); });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(waitEvents(deferred), values({1}));
  EXPECT_EQ(waitEvents(deferred), values({2}));
}

TEST_F(SignalProducerTest, InterruptionCancelsTheWorkOnceAndEndsTheGrammar) {
  ProducerProbe p;
  // The two operators put extra layers between the recorder and the probe, so the interruption has
  // to travel up through both to reach the clean-up.
  EventRecorder<int> r(p.producer().map([](int v) { return v * 10; }).filter([](int) { return true; }));
  p.last().sendValue(1);
  r.run().dispose();
  // The second dispose must change nothing: still one clean-up and one interruption in the list.
  r.run().dispose();
  EXPECT_EQ(p.cleanups, 1);  // the work's clean-up ran through the whole chain
  EXPECT_TRUE(p.last().isDisposed());
  // Both sends come after the end and are dropped. The list holds 10, mapped from 1, then the
  // interruption, with neither 20 nor a completion behind it.
  p.last().sendValue(2);
  p.last().sendCompleted();
  EXPECT_EQ(*r, values({10}, Ev::interruption()));

  // A terminal event ends the work too, and nothing follows it.
  ProducerProbe q;
  EventRecorder<int> done(q.producer());
  q.last().sendCompleted();
  q.last().sendValue(3);
  q.last().sendFailed(kProducerBoom);
  // Disposing a run that has already completed adds no interruption and does not clean up a second
  // time.
  done.run().dispose();
  EXPECT_EQ(*done, values({}));
  EXPECT_EQ(q.cleanups, 1);
}

TEST_F(SignalProducerTest, ObserverMayInterruptItsOwnRunInsideACallback) {
  ProducerProbe p;
  std::vector<std::string> log;
  auto marker = std::make_shared<int>(42);  // freed too early if callbacks were released during the callback
  // Declared before the start so that the callback can refer to it. The probe sends nothing while
  // starting, so self is assigned by the time the first value calls dispose().
  Subscription self;
  self = p.producer().start({[&, marker](int v) {
                               log.push_back("value " + std::to_string(v));
                               self.dispose();
                               log.push_back("after " + std::to_string(*marker));
                             },
                             {},
                             {},
                             [&] { log.push_back("interrupted"); }});
  p.last().sendValue(1);
  p.last().sendValue(2);
  // dispose() delivers the interruption while the value callback is still on the stack, hence
  // "interrupted" stands between "value 1" and "after 42". Value 2 comes too late and is not
  // logged.
  EXPECT_EQ(log, (std::vector<std::string>{"value 1", "interrupted", "after 42"}));
  EXPECT_EQ(p.cleanups, 1);
}

TEST_F(SignalProducerTest, InterruptionFromAnotherThreadEndsTheRunExactlyOnce) {
  // Repeated because the outcome depends on where in its loop the sender is when dispose() hits,
  // and that differs from round to round.
  for (int round = 0; round < 50; ++round) {
    // Held by shared_ptr and captured by value, because the detached thread can still be counting
    // after this round's locals are gone.
    auto sent = std::make_shared<std::atomic<int>>(0);
    // Outlives the round with the detached sender.
    auto tenSent = std::make_shared<platform::testing::ThreadWait>();
    auto producer = Producer::create([sent, tenSent](const Emitter<int>& o) {
      std::thread([o, sent, tenSent] {
        // The sender has no terminal event of its own. Even if all 1000 values get out before
        // dispose(), the one terminal counted below can only be the interruption.
        for (int i = 0; i < 1000 && !o.isDisposed(); ++i) {
          o.sendValue(i);
          // The atomic increment yields 10 exactly once, so there is one notification per round.
          // The wait below tests for >= 10, as the count may have moved on by then.
          if (++*sent == 10) tenSent->notify();
        }
      }).detach();
      return Disposable();
    });
    auto terminals = std::make_shared<std::atomic<int>>(0);
    auto after = std::make_shared<std::atomic<bool>>(false);
    Subscription d = producer.start({[terminals, after](int) {
                                       // Remembers any value that arrives after the interruption
                                       // was counted, which would break the rule that nothing
                                       // follows a terminal event.
                                       if (*terminals > 0) *after = true;
                                     },
                                     {},
                                     {},
                                     [terminals] { ++*terminals; }});
    ASSERT_TRUE(tenSent->waitUntil([&] { return *sent >= 10; }));
    d.dispose();
    // Waits for the count instead of reading it at once, so the test does not rely on the
    // interruption being delivered before dispose() returns.
    ASSERT_TRUE(runUntil([&] { return *terminals == 1; }));
    EXPECT_FALSE(*after);
  }
}

TEST_F(SignalProducerTest, OnRunsItsHooksInOrderForEveryEnding) {
  struct Case {
    const char* name;
    std::function<void(ProducerProbe&, Subscription&)> act;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> start = {"starting", "started"};
  // An ending that comes from the work meets the hooks first, because on() calls them before it
  // sends the event on. Disposing the subscription ends the observer first and reaches the hooks
  // afterwards, so there "got interrupted" leads. In all four cases "disposed" comes last.
  const Case cases[] = {
      {"completed",
       [](ProducerProbe& p, Subscription&) {
         p.last().sendValue(1);
         p.last().sendCompleted();
       },
       {"event value", "value 1", "got 1", "event completed", "completed", "terminated", "got completed",
        "disposed"}},
      {"failed",
       [](ProducerProbe& p, Subscription&) { p.last().sendFailed(kProducerBoom); },
       {"event failed", "failed 7", "terminated", "got failed", "disposed"}},
      {"interrupted by the observer",
       [](ProducerProbe&, Subscription& d) { d.dispose(); },
       {"got interrupted", "event interrupted", "interrupted", "terminated", "disposed"}},
      {"interrupted by the work",
       [](ProducerProbe& p, Subscription&) { p.last().sendInterrupted(); },
       {"event interrupted", "interrupted", "terminated", "got interrupted", "disposed"}},
  };
  for (const auto& c : cases) {
    ProducerProbe p;
    std::vector<std::string> log;
    // Makes a callback that logs a fixed text. The text is copied into it, while log is held by
    // reference and must outlive the run.
    auto add = [&log](std::string s) { return [&log, s] { log.push_back(s); }; };
    auto hooked = p.producer().on(
        {.starting = add("starting"),
         .started = add("started"),
         .event =
             [&](const Ev& e) {
               // Indexed by the numeric value of the event kind, so the order here must match the
               // order of that enumeration.
               static const char* kinds[] = {"value", "failed", "completed", "interrupted"};
               log.push_back(std::string("event ") + kinds[static_cast<int>(e.kind)]);
             },
         .value = [&](int v) { log.push_back("value " + std::to_string(v)); },
         .failed = [&](const Error& e) { log.push_back("failed " + std::to_string(e.code())); },
         .completed = add("completed"),
         .interrupted = add("interrupted"),
         .terminated = add("terminated"),
         .disposed = add("disposed")});
    Subscription d = hooked.start({[&](int v) { log.push_back("got " + std::to_string(v)); },
                                   [&](const Error&) { log.push_back("got failed"); }, add("got completed"),
                                   add("got interrupted")});
    // The probe sends nothing by itself, so only the two start hooks have run so far. The log is
    // then cleared, and each case lists just what its ending adds.
    EXPECT_EQ(log, start) << c.name;
    log.clear();
    c.act(p, d);
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_EQ(p.cleanups, 1) << c.name;
  }
}

TEST_F(SignalProducerTest, TakeDuringCompletesWithTheLifetime) {
  ProducerProbe p;
  auto lifetime = std::make_unique<Lifetime>();
  EventRecorder<int> r(p.producer().takeDuring(*lifetime));
  p.last().sendValue(1);
  // Destroying the lifetime ends it, and the run completes instead of being interrupted. Value 2
  // is sent afterwards and does not show up.
  lifetime.reset();
  p.last().sendValue(2);
  EXPECT_EQ(*r, values({1}));
  EXPECT_EQ(p.cleanups, 1);

  // The second half uses a lifetime that is over before the start. The probe's count of 1 below is
  // left from the first run.
  Lifetime ended;
  ended.end();
  EXPECT_EQ(waitEvents(p.producer().takeDuring(ended)), values({}));
  EXPECT_EQ(p.starts, 1);  // an ended lifetime never starts the work
}

TEST_F(SignalProducerTest, StartVariants) {
  // Sends everything during the start, so the results can be compared as soon as each start call
  // returns.
  auto failing = Producer::create([](const Emitter<int>& o) {
    o.sendValue(1);
    o.sendFailed(kProducerBoom);
    return Disposable();
  });
  std::vector<Result<int>> results;
  auto r1 = failing.startWithResult([&](const Result<int>& r) { results.push_back(r); });
  EXPECT_EQ(results,
            (std::vector<Result<int>>{Result<int>::success(1), Result<int>::failure(kProducerBoom)}));
  // A failed result converts to false, and valueOr() falls back to its argument, here -1.
  ASSERT_FALSE(results[1]);
  EXPECT_EQ(results[1].errorIfFailed(), kProducerBoom);
  EXPECT_EQ(results[1].valueOr(-1), -1);

  std::vector<int> got;
  // The error type is NoError, so there is no failure that an observer of values alone could miss.
  auto r2 = SignalProducer<int, NoError>::values({1, 2}).startWithValues([&](int v) { got.push_back(v); });
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  int completed = 0, interrupted = 0;
  auto r3 = Producer::value(1).startWithCompleted([&] { ++completed; });
  // never() does not end by itself, so the single interruption counted here has to come from
  // dispose().
  Producer::never().startWithInterrupted([&] { ++interrupted; }).dispose();
  std::optional<Error> failed;
  auto r4 = failing.startWithFailed([&](const Error& e) { failed = e; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(interrupted, 1);
  EXPECT_EQ(failed, kProducerBoom);
}

TEST_F(SignalProducerTest, Operators) {
  const auto source = Producer::values({1, 2, 3, 4, 5});
  // Sends two values before failing, so a case shows both what an operator does with values and
  // how it treats the failure.
  const auto failing = Producer::create([](const Emitter<int>& o) {
    o.sendValue(1);
    o.sendValue(2);
    o.sendFailed(kProducerBoom);
    return Disposable();
  });
  struct Case {
    const char* name;
    Producer producer;
    Evs expected;
  };
  // flatMapError keeps 1 and 2 and puts a producer of the error code in place of the failure,
  // which gives 1, 2, 7 and a completion. then() drops the values of the first producer and goes
  // on to the second only when the first completes, so a failure passes through instead.
  const Case cases[] = {
      {"map", source.map([](int v) { return v * 2; }), values({2, 4, 6, 8, 10})},
      {"filter", source.filter([](int v) { return v % 2 == 1; }), values({1, 3, 5})},
      {"take", source.take(2), values({1, 2})},
      {"take 0", source.take(0), values({})},
      {"skip", source.skip(3), values({4, 5})},
      {"then", source.then(Producer::value(9)), values({9})},
      {"then after failure",
       Producer::error(kProducerBoom).then(Producer::value(9)),
       {Ev::ofFailure(kProducerBoom)}},
      {"failure passes map", failing.map([](int v) { return -v; }),
       values({-1, -2}, Ev::ofFailure(kProducerBoom))},
      {"flatMapError",
       failing.flatMapError([](const Error& e) { return Producer::value(static_cast<int>(e.code())); }),
       values({1, 2, 7})},
      {"mapError", failing.mapError([](const Error& e) { return Error("mapped", e.code() + 1); }),
       values({1, 2}, Ev::ofFailure(Error("mapped", 8)))},
      {"promoteError", SignalProducer<int, NoError>::value(3).promoteError<Error>(), values({3})},
      {"dematerialize(materialize)", dematerialize(failing.materialize()),
       values({1, 2}, Ev::ofFailure(kProducerBoom))},
  };
  for (const auto& c : cases) EXPECT_EQ(waitEvents(c.producer), c.expected) << c.name;

  // take stops a synchronous source early.
  int sent = 0;
  // The loop has to ask isDisposed() itself: a synchronous source runs inside its own start, and
  // nothing else can break off its loop.
  auto counting = Producer::create([&](const Emitter<int>& o) {
    for (int i = 0; i < 1000 && !o.isDisposed(); ++i, ++sent) o.sendValue(i);
    return Disposable();
  });
  EXPECT_EQ(waitEvents(counting.take(3)), values({0, 1, 2}));
  // take(3) ends the run while the value 2 is being sent. The loop step then raises sent to 3, and
  // the next isDisposed() check stops the loop.
  EXPECT_EQ(sent, 3);
}

// take and skip count per start, also while two runs of one chain are live.
TEST_F(SignalProducerTest, OperatorStateIsPerStart) {
  auto [output, input] = HotSignal<int>::pipe();
  // One chain value is started twice below. If skip and take kept their counts in the chain rather
  // than in each run, the second run would start with counts already used up.
  auto chain = output.producer()
                   .skip(1)
                   .map([](int v) { return v * 10; })
                   .filter([](int v) { return v != 30; })
                   .take(2);
  EventRecorder<int, Error> first(chain);
  input.sendValue(1);  // skipped by the first only
  EventRecorder<int, Error> second(chain);
  for (int v : {2, 3, 4, 5}) input.sendValue(v);
  // The first run skips 1, maps 2 to 20, filters out 30 and takes 40 as its second value, so 5 no
  // longer reaches it.
  EXPECT_EQ(*first, values({20, 40}));
  EXPECT_EQ(*second, values({40, 50}));  // skips 2, filters 3 out
  // Interrupting a run of a chain interrupts the work beneath it once.
  ProducerProbe p;
  EventRecorder<int, Error> run(p.producer().map([](int v) { return v; }).take(5));
  p.last().sendValue(1);
  run.run().dispose();
  EXPECT_EQ(*run, values({1}, Ev::interruption()));
  EXPECT_EQ(p.cleanups, 1);
}

TEST_F(SignalProducerTest, MaterializeTurnsEveryEndingIntoValues) {
  using Materialized = std::vector<Event<Ev, NoError>>;
  // The expected list always ends in a completion, whatever the source did, because the original
  // ending has become an ordinary value before it.
  auto asValues = [](const Evs& evs) {
    Materialized out;
    for (const auto& e : evs) out.push_back(Event<Ev, NoError>::ofValue(e));
    out.push_back(Event<Ev, NoError>::completion());
    return out;
  };
  EXPECT_EQ(waitEvents(Producer::values({1}).materialize()), asValues(values({1})));
  EXPECT_EQ(waitEvents(Producer::error(kProducerBoom).materialize()),
            asValues({Ev::ofFailure(kProducerBoom)}));
  ProducerProbe p;
  EventRecorder<Ev, NoError> r(p.producer().materialize());
  // The interruption of the work arrives as a value followed by a completion; the materialized run
  // itself is not interrupted.
  p.last().sendInterrupted();
  EXPECT_EQ(*r, asValues({Ev::interruption()}));
}

// Outer values 0 and 1 open inner streams 0 and 1 (hot pipes, so an inner
// producer started late misses what was sent before).
TEST_F(SignalProducerTest, FlatMapStrategies) {
  struct Case {
    FlattenStrategy strategy;
    Evs expected;
    int innerInterruptions;  // inner runs ended by the operator itself
  };
  // With latest, outer value 1 replaces inner run 0, so 11 is lost and that run is interrupted
  // once. With concat, inner 1 is started only after inner 0 completes, so 20 is sent before
  // anyone listens and only 21 arrives. Merge forwards all four in the order sent.
  const Case cases[] = {
      {FlattenStrategy::merge, values({10, 20, 11, 21}), 0},
      {FlattenStrategy::latest, values({10, 20, 21}), 1},
      {FlattenStrategy::concat, values({10, 11, 21}), 0},
  };
  for (const auto& c : cases) {
    auto outer = HotSignal<int>::pipe();
    std::vector<HotSignal<int>::Pipe> inner = {HotSignal<int>::pipe(), HotSignal<int>::pipe()};
    int innerInterruptions = 0;
    EventRecorder<int> r(outer.output.producer().flatMap(c.strategy, [&](int k) {
      // The hook sits on the inner producer because the interruption of a replaced run is not
      // passed downstream and would not show in the recorder.
      return inner[k].output.producer().on({.interrupted = [&] { ++innerInterruptions; }});
    }));
    outer.input.sendValue(0);
    inner[0].input.sendValue(10);
    outer.input.sendValue(1);
    inner[1].input.sendValue(20);
    inner[0].input.sendValue(11);
    inner[0].input.sendCompleted();
    inner[1].input.sendValue(21);
    // The outer run is over here, but the flattened run must stay open until its last inner run
    // completes.
    outer.input.sendCompleted();
    EXPECT_FALSE(r.terminated()) << static_cast<int>(c.strategy);  // inner 1 still runs
    inner[1].input.sendCompleted();
    EXPECT_EQ(*r, c.expected) << static_cast<int>(c.strategy);
    EXPECT_EQ(innerInterruptions, c.innerInterruptions) << static_cast<int>(c.strategy);
  }
}

TEST_F(SignalProducerTest, ConcatRunsALongQueueOfSynchronousProducers) {
  auto outer = HotSignal<int>::pipe();
  auto first = HotSignal<int>::pipe();
  int sum = 0;
  bool completed = false;
  // Outer value 0 opens a hot inner run that stays active, and that makes concat queue everything
  // after it. The other values become synchronous producers.
  auto run = outer.output.producer()
                 .flatMap(FlattenStrategy::concat,
                          [&](int v) { return v == 0 ? first.output.producer() : Producer::value(v); })
                 .start({[&](int v) { sum += v; }, {}, [&] { completed = true; }, {}});
  outer.input.sendValue(0);
  // Large enough that starting each producer inside the completion of the one before would put
  // 50000 levels on the stack.
  constexpr int kQueued = 50000;
  for (int i = 1; i <= kQueued; ++i) outer.input.sendValue(1);
  // Completes the outer run while the queue is still full; the overall completion has to wait
  // until the last queued value has been sent.
  outer.input.sendCompleted();
  first.input.sendCompleted();  // the queue now drains without nesting
  // Every queued value is 1, so the sum equals the number of inner runs that delivered.
  EXPECT_EQ(sum, kQueued);
  EXPECT_TRUE(completed);
}

TEST_F(SignalProducerTest, FlatMapEndsOnAnyFailureOrInterruption) {
  for (auto strategy : {FlattenStrategy::merge, FlattenStrategy::latest, FlattenStrategy::concat}) {
    for (bool fail : {true, false}) {
      ProducerProbe inner;
      auto outer = HotSignal<int>::pipe();
      EventRecorder<int> r(outer.output.producer().flatMap(strategy, [&](int) { return inner.producer(); }));
      outer.input.sendValue(1);
      if (fail) {
        inner.last().sendFailed(kProducerBoom);
      } else {
        inner.last().sendInterrupted();
      }
      // The inner run sent no value, so its ending must be the only event, for all three
      // strategies.
      EXPECT_EQ(*r, Evs{fail ? Ev::ofFailure(kProducerBoom) : Ev::interruption()});
      EXPECT_EQ(outer.output.observerCount(), 0u);  // the outer run ended too
    }
  }
  // Interrupting the flattened run interrupts every inner run.
  ProducerProbe inner;
  // The outer producer sends both values and completes during the start, which leaves two inner
  // runs alive. One dispose has to clean up both.
  EventRecorder<int> r(
      Producer::values({1, 2}).flatMap(FlattenStrategy::merge, [&](int) { return inner.producer(); }));
  r.run().dispose();
  EXPECT_EQ(inner.cleanups, 2);
}

TEST_F(SignalProducerTest, CombineLatestAndZip) {
  auto a = HotSignal<int>::pipe();
  auto b = HotSignal<std::string>::pipe();
  using Pair = std::tuple<int, std::string>;
  EventRecorder<Pair> latest(combineLatest(a.output.producer(), b.output.producer()));
  EventRecorder<Pair> zipped(zip(a.output.producer(), b.output.producer()));
  // combineLatest has no row until b sends, and then pairs "x" with the newest value 2, so 1 is
  // never seen. zip keeps 1 and 2 queued and pairs "x" with 1.
  a.input.sendValue(1);
  a.input.sendValue(2);
  b.input.sendValue("x");
  a.input.sendValue(3);
  // Does not end either run: combineLatest still waits for b, and zip still has 2 and 3 queued
  // from a.
  a.input.sendCompleted();
  b.input.sendValue("y");
  using PairEv = Event<Pair>;
  EXPECT_EQ(*latest, (std::vector<PairEv>{PairEv::ofValue({2, "x"}), PairEv::ofValue({3, "x"}),
                                          PairEv::ofValue({3, "y"})}));
  // After (2, "y") the value 3 is left in a's queue, and b is still open and could supply a
  // partner, so zip has not completed yet.
  EXPECT_EQ(*zipped, (std::vector<PairEv>{PairEv::ofValue({1, "x"}), PairEv::ofValue({2, "y"})}));
  b.input.sendCompleted();
  EXPECT_EQ(latest->back(), PairEv::completion());
  EXPECT_EQ(zipped->back(), PairEv::completion());  // 3 can no longer be paired

  // Vector forms, producers that cannot fail, and a failure ending it all.
  using Never = SignalProducer<int, NoError>;
  // The first producer runs to its end before the second starts, so 1 and 2 wait in the queue. 3
  // and 4 pair with them, and the run completes right there without using 5.
  EXPECT_EQ(waitEvents(zip(std::vector<Never>{Never::values({1, 2}), Never::values({3, 4, 5})})),
            (std::vector<Event<std::vector<int>, NoError>>{Event<std::vector<int>, NoError>::ofValue({1, 3}),
                                                           Event<std::vector<int>, NoError>::ofValue({2, 4}),
                                                           Event<std::vector<int>, NoError>::completion()}));
  ProducerProbe other;
  EventRecorder<std::vector<int>> failed(
      combineLatest(std::vector<Producer>{Producer::error(kProducerBoom), other.producer()}));
  EXPECT_EQ(*failed, std::vector<Event<std::vector<int>>>{Event<std::vector<int>>::ofFailure(kProducerBoom)});
  EXPECT_EQ(other.starts, 0);  // the failure came before the second source started
}

TEST_F(SignalProducerTest, ObserveOnAndStartOnMoveEventsAndWork) {
  EventRecorder<int> r(Producer::value(1).observeOn(Scheduler::main()));
  EXPECT_TRUE(r->empty());  // main-loop delivery waits for a later turn
  runUntilIdle();
  EXPECT_EQ(*r, values({1}));

  auto queue = std::make_shared<platform::SerialQueue>("com.tolvan.rx-test");
  // Atomic because the work and its clean-up write them on the queue while the test reads them
  // from its own thread.
  std::atomic<bool> workOnQueue{false}, cleanupOnQueue{false}, cleaned{false};
  auto work = Producer::create([&](const Emitter<int>&) {
    workOnQueue = queue->isCurrent();
    return Disposable::action([&] {
      // Written before cleaned, so once the wait below sees cleaned set, this result is in place
      // too.
      cleanupOnQueue = queue->isCurrent();
      cleaned = true;
    });
  });
  auto interrupted = std::make_shared<std::atomic<bool>>(false);
  Subscription d =
      work.startOn(Scheduler::queue(queue)).startWithInterrupted([interrupted] { *interrupted = true; });
  // Waits until the work has begun, so that dispose() has a running work to clean up. The flag
  // turns true only if the work runs on the queue, so this wait also checks the place.
  ASSERT_TRUE(runUntil([&] { return workOnQueue.load(); }));
  d.dispose();
  // The observer hears of the interruption by the time dispose() returns, while the clean-up is
  // waited for separately because it runs on the queue.
  EXPECT_TRUE(*interrupted);
  ASSERT_TRUE(runUntil([&] { return cleaned.load(); }));
  EXPECT_TRUE(cleanupOnQueue);
}

}  // namespace
}  // namespace rx
