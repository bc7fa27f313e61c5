/*
 * Sends events across toProducer and toSignal and compares what comes out with the events
 * expected. In the two tables each row gets a fresh source that hands its subscriber or emitter
 * out when it starts, so the row's action can send by hand or dispose the run from outside. What a
 * signal delivered is first rewritten as producer events, which lets both directions be compared
 * in the same terms. The remaining tests cross both bridges in turn, with whole event lists and
 * with a typed failure.
 */
#include "rx/ProducerBridge.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "rx/ProducerTesting.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

using platform::Error;
using testing::EventRecorder;
using Ev = Event<int>;
using Evs = std::vector<Ev>;

class ProducerBridgeTest : public platform::testing::PlatformTest {};

const Error kDetailed("com.tolvan.test", 42, nlohmann::json{{"NSLocalizedDescription", "broken"}, {"k", 1}});

// The events a signal subscription received, in the producers' terms.
Evs asEvents(const testing::Recording<int>& r) {
  Evs out;
  for (int v : r.values) out.push_back(Ev::ofValue(v));
  // A signal has no interrupted event, so an interruption shows up here as a failure with
  // interruptedError(). With neither ending set, as after a dispose, the list simply stops after
  // the values.
  if (r.error) out.push_back(Ev::ofFailure(*r.error));
  if (r.completed) out.push_back(Ev::completion());
  return out;
}

TEST_F(ProducerBridgeTest, SignalToProducerEventTable) {
  struct Case {
    const char* name;
    std::function<void(const Subscriber<int>&, const Disposable& run)> act;
    Evs expected;
  };
  const Case cases[] = {
      {"values and completion",
       [](auto& s, auto&) {
         s.sendNext(1);
         s.sendNext(2);
         s.sendCompleted();
       },
       {Ev::ofValue(1), Ev::ofValue(2), Ev::completion()}},
      {"error keeps domain, code and user info",
       [](auto& s, auto&) { s.sendError(kDetailed); },
       {Ev::ofFailure(kDetailed)}},
      {"time-out stays an error",
       [](auto& s, auto&) { s.sendError(timedOutError()); },
       {Ev::ofFailure(timedOutError())}},
      {"the interruption error is an interruption",
       [](auto& s, auto&) { s.sendError(interruptedError()); },
       {Ev::interruption()}},
      {"interrupting the producer disposes the subscription",
       [](auto&, auto& run) { run.dispose(); },
       {Ev::interruption()}},
  };
  for (const auto& c : cases) {
    std::optional<Subscriber<int>> sub;
    int cleanups = 0;
    auto signal = Signal<int>::create([&](const Subscriber<int>& s) {
      sub = s;
      return Disposable::action([&] { ++cleanups; });
    });
    // The recorder starts the producer in its constructor, which runs the create block above and
    // fills `sub` before the row acts.
    EventRecorder<int> r(toProducer(signal));
    ASSERT_TRUE(sub) << c.name;
    c.act(*sub, r.run());
    EXPECT_EQ(*r, c.expected) << c.name;
    // Exactly one cleanup whichever side ended the run: the source by a terminal event, or the
    // observer by disposing.
    EXPECT_EQ(cleanups, 1) << c.name;
    EXPECT_TRUE(sub->isDisposed()) << c.name;
  }
}

TEST_F(ProducerBridgeTest, ProducerToSignalEventTable) {
  struct Case {
    const char* name;
    std::function<void(const Emitter<int>&, const Disposable& subscription)> act;
    Evs expected;
    // Tells the last two rows apart from the others: both interrupt the producer once, yet one
    // signal receives an error and the other nothing.
    int interruptions;  // seen by the producer's own hooks
  };
  const Case cases[] = {
      {"values and completion",
       [](auto& o, auto&) {
         o.sendValue(1);
         o.sendCompleted();
       },
       {Ev::ofValue(1), Ev::completion()},
       0},
      {"failure keeps domain, code and user info",
       [](auto& o, auto&) { o.sendFailed(kDetailed); },
       {Ev::ofFailure(kDetailed)},
       0},
      {"the work's interruption is an error, never silence",
       [](auto& o, auto&) { o.sendInterrupted(); },
       {Ev::ofFailure(interruptedError())},
       1},
      {"disposing the subscription interrupts the producer", [](auto&, auto& sub) { sub.dispose(); }, {}, 1},
  };
  for (const auto& c : cases) {
    std::optional<Emitter<int>> emitter;
    int cleanups = 0, interruptions = 0;
    // The interrupted hook sits on the producer, ahead of toSignal, so it counts the interruption
    // before the bridge turns it into an error.
    auto producer = SignalProducer<int>::create([&](const Emitter<int>& o) {
                      emitter = o;
                      return Disposable::action([&] { ++cleanups; });
                    }).on({.interrupted = [&] { ++interruptions; }});
    testing::Recorder<int> r(toSignal(producer));
    ASSERT_TRUE(emitter) << c.name;
    c.act(*emitter, r.subscription());
    EXPECT_EQ(asEvents(*r), c.expected) << c.name;
    EXPECT_EQ(cleanups, 1) << c.name;
    EXPECT_EQ(interruptions, c.interruptions) << c.name;
  }
}

TEST_F(ProducerBridgeTest, RoundTripsKeepEveryEvent) {
  const Evs endings[] = {
      {Ev::ofValue(1), Ev::completion()}, {Ev::ofValue(1), Ev::ofFailure(kDetailed)}, {Ev::interruption()}};
  for (const auto& events : endings) {
    auto producer = SignalProducer<int>::create([events](const Emitter<int>& o) {
      for (const auto& e : events) o.send(e);
      return Disposable();
    });
    // For the interruption list, toSignal sends interruptedError() and toProducer recognises that
    // error and interrupts again, so the list comes back equal instead of ending in a failure.
    EXPECT_EQ(testing::waitEvents(toProducer(toSignal(producer))), events);
  }
}

// The order matters: the enumerator's value becomes the error code, so tooLong travels as 1, the
// number fromError looks for.
enum class ParseError { badInput, tooLong };
constexpr const char* kParseErrorDomain = "com.tolvan.ParseError";
Error toError(const ParseError& e) {
  return Error(kParseErrorDomain, static_cast<int64_t>(e));
}
ParseError fromError(const Error& e) {
  // Anything but code 1 in this domain, errors from elsewhere included, falls back to badInput.
  return e.is(kParseErrorDomain, 1) ? ParseError::tooLong : ParseError::badInput;
}

TEST_F(ProducerBridgeTest, TypedFailuresMapBothWays) {
  auto typed = SignalProducer<int, ParseError>::error(ParseError::tooLong);
  // The template arguments are spelled out because a plain function pointer gives the compiler
  // nothing to deduce the std::function parameter from.
  auto signal = toSignal<int, ParseError>(typed, &toError);
  EXPECT_EQ(testing::wait(signal).error, Error(kParseErrorDomain, 1));
  // The full trip is tooLong, then code 1 in the parse domain, then tooLong again; a lost code
  // would come back as badInput.
  auto back = toProducer<int, ParseError>(signal, &fromError);
  EXPECT_EQ(testing::waitEvents(back),
            (std::vector<Event<int, ParseError>>{Event<int, ParseError>::ofFailure(ParseError::tooLong)}));

  // A producer that cannot fail bridges without a mapping.
  auto r = testing::wait(toSignal(SignalProducer<int, NoError>::values({1, 2})));
  EXPECT_EQ(r.values, (std::vector<int>{1, 2}));
  EXPECT_TRUE(r.completed);
}

}  // namespace
}  // namespace rx
