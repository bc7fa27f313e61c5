/*
 * Checks that a subscription ends when what holds it goes, be it a Lifetime, a Subscription or a
 * weakly held owner. The tests send by hand through subjects and pipes, drop the holder, then read
 * both the values received and the number of subscribers left, so a late delivery and a leftover
 * registration would each show. The last tests cover subscribers that join or leave during a send,
 * and the disposables that carry these endings.
 */
#include "rx/Lifetime.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/HotSignal.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"

namespace rx {
namespace {

using testing::Recorder;

class LifetimeTest : public platform::testing::PlatformTest {};

// An object whose subscriptions end with it.
struct Screen : std::enable_shared_from_this<Screen> {
  Lifetime lifetime;
  std::vector<int> seen;
  void follow(const Signal<int>& s) {
    // Screen has a lifetime field but no lifetime() method, so it is not a LifetimeOwner and the
    // lifetime is passed explicitly. The callback holds the screen weakly: a strong pointer would
    // form a cycle, with the screen owning the lifetime, the lifetime the subscription and the
    // subscription the screen.
    s.takeUntil(lifetime).subscribe(
        lifetime, weakly(shared_from_this(), [](Screen& self, int v) { self.seen.push_back(v); }));
  }
};

TEST_F(LifetimeTest, SubscriptionsEndWithTheirOwner) {
  Subject<int> subject;
  int cleanups = 0;
  auto screen = std::make_shared<Screen>();
  screen->follow(subject.signal().doDisposed([&] { ++cleanups; }));
  subject.sendNext(1);
  EXPECT_EQ(screen->seen, std::vector<int>{1});
  std::weak_ptr<Screen> weak = screen;
  screen.reset();
  EXPECT_TRUE(weak.expired());  // the subscription did not keep it alive
  EXPECT_EQ(cleanups, 1);
  EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST_F(LifetimeTest, EndedLifetimeCompletesNewSubscriptionsAtOnceAndDisposesAdded) {
  Lifetime lifetime;
  Disposable added = Disposable::action([] {});
  lifetime.add(added);
  int ended = 0;
  lifetime.observeEnd([&] { ++ended; });
  // Adds 100 so that a withdrawn observer that still ran would stand out: ended would be 101, not
  // 1. A second run of the first observer, on the repeated end(), would give 2.
  auto withdrawn = lifetime.observeEnd([&] { ended += 100; });
  withdrawn.dispose();
  lifetime.end();
  lifetime.end();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(added.isDisposed());
  int subscribed = 0;
  // defer counts real subscriptions to the source. With the lifetime already ended, takeUntil
  // completes the recorder without reaching the source, so the factory does not run.
  Recorder<int> r(Signal<int>::defer([&] {
                    ++subscribed;
                    return Signal<int>::never();
                  }).takeUntil(lifetime));
  EXPECT_TRUE(r->completed);
  EXPECT_EQ(subscribed, 0);
}

TEST_F(LifetimeTest, WeaklySkipsAGoneOwner) {
  auto owner = std::make_shared<int>(0);
  auto f = weakly(owner, [](int& o, int v) { o += v; });
  f(2);
  EXPECT_EQ(*owner, 2);
  owner.reset();
  f(3);  // no crash, nothing runs
}

TEST_F(LifetimeTest, ASubscriptionOwnsItsObservation) {
  Subject<int> subject;
  std::vector<int> got;
  {
    Subscription held = subject.signal().subscribeNext([&](int v) { got.push_back(v); });
    subject.sendNext(1);
    EXPECT_TRUE(held.isActive());
  }  // dropped: ended
  subject.sendNext(2);
  EXPECT_EQ(got, std::vector<int>{1});
  EXPECT_EQ(subject.subscriberCount(), 0u);

  // Handed to a lifetime: runs until the lifetime ends.
  auto lifetime = std::make_unique<Lifetime>();
  // Each route has its own factor, so the record tells who delivered: a sent 3 arrives as 3 and
  // 3000 from the subject's two subscriptions, a sent 4 as 40 from the observation and 400 from
  // the producer.
  subject.signal().subscribe(*lifetime, [&](int v) { got.push_back(v); });
  auto pipe = HotSignal<int, NoError>::pipe();
  pipe.output.observe(*lifetime, {[&](int v) { got.push_back(v * 10); }});
  pipe.output.producer().start(*lifetime, {[&](int v) { got.push_back(v * 100); }});
  lifetime->add(subject.signal().subscribeNext([&](int v) { got.push_back(v * 1000); }));
  subject.sendNext(3);
  pipe.input.sendValue(4);
  EXPECT_EQ(got, (std::vector<int>{1, 3, 3000, 40, 400}));
  lifetime.reset();
  subject.sendNext(5);
  pipe.input.sendValue(6);
  EXPECT_EQ(got, (std::vector<int>{1, 3, 3000, 40, 400}));
  EXPECT_EQ(subject.subscriberCount(), 0u);
  EXPECT_EQ(pipe.output.observerCount(), 0u);

  // A subscription that ends by itself leaves nothing behind in the lifetime.
  Lifetime longLived;
  for (int i = 0; i < 100; ++i) Signal<int>::just(i).subscribe(longLived, [](int) {});
  Lifetime ended;
  ended.end();
  bool ran = false;
  // just sends as soon as it is subscribed, so this passes only if the ended lifetime is noticed
  // before the first value.
  Signal<int>::just(1).subscribe(ended, [&](int) { ran = true; });
  EXPECT_FALSE(ran);
}

// The short-lived screens and cells that subscribe weakly to one long-lived
// stream: their subscriptions end with them, not at the stream's next event.
struct WeakOwner {
  const Lifetime& lifetime() const { return lifetime_; }
  Lifetime lifetime_;
};

TEST_F(LifetimeTest, WeaklyEndsTheSubscriptionWhenItsOwnerGoes) {
  Subject<int> subject;
  auto pipe = HotSignal<int, NoError>::pipe();
  int seen = 0;
  std::vector<std::shared_ptr<WeakOwner>> screens;
  for (int i = 0; i < 1000; ++i) {
    screens.push_back(std::make_shared<WeakOwner>());
    // For a weakly callback this overload returns nothing to hold; the owner's lifetime keeps the
    // subscription. Each of the 1000 owners listens to both streams, so one send on each gives
    // 2000 calls.
    subject.signal().subscribeNext(weakly(screens.back(), [&](WeakOwner&, int) { ++seen; }));
    pipe.output.observeValues(weakly(screens.back(), [&](WeakOwner&, int) { ++seen; }));
  }
  EXPECT_EQ(subject.subscriberCount(), 1000u);
  subject.sendNext(1);
  pipe.input.sendValue(1);
  EXPECT_EQ(seen, 2000);
  // Destroys 990 owners with no send before the counts are read, so the drop to 10 comes from
  // their lifetimes and not from a callback finding its owner gone.
  screens.resize(10);
  EXPECT_EQ(subject.subscriberCount(), 10u);
  EXPECT_EQ(pipe.output.observerCount(), 10u);
  screens.clear();
  EXPECT_EQ(subject.subscriberCount(), 0u);
  EXPECT_EQ(pipe.output.observerCount(), 0u);

  // An owner already gone subscribes nothing.
  std::weak_ptr<WeakOwner> gone = std::make_shared<WeakOwner>();
  // The only strong pointer was a temporary that died with the statement above, so lock() yields
  // null and weakly is given an owner that no longer exists.
  auto never = std::shared_ptr<WeakOwner>(gone.lock());
  subject.signal().subscribeNext(weakly(never, [&](WeakOwner&, int) { ++seen; }));
  EXPECT_EQ(subject.subscriberCount(), 0u);
}

// Observers joining and leaving one stream, between and during sends.
TEST_F(LifetimeTest, ObserversComeAndGoAroundSends) {
  Subject<int> subject;
  std::vector<int> got;
  // Declared before any callback is made, because the first one assigns to c and late from inside
  // a send.
  Subscription a, b, c, late;
  a = subject.signal().subscribeNext([&](int v) {
    // The last digit names the observer and the rest is the value sent. Sending 2 therefore
    // records 21 and 22 but neither 23 nor 29, and sending 3 records 31, 32 and 39.
    got.push_back(v * 10 + 1);
    if (v != 2) return;
    c = Subscription();  // not called by this send, though it was on the list when it began
    late = subject.signal().subscribeNext([&](int v) { got.push_back(v * 10 + 9); });  // waits for the next
  });
  b = subject.signal().subscribeNext([&](int v) { got.push_back(v * 10 + 2); });
  c = subject.signal().subscribeNext([&](int v) { got.push_back(v * 10 + 3); });
  subject.sendNext(1);
  subject.sendNext(2);
  subject.sendNext(3);
  EXPECT_EQ(got, (std::vector<int>{11, 12, 13, 21, 22, 31, 32, 39}));
  EXPECT_EQ(subject.subscriberCount(), 3u);

  std::vector<Subscription> many;
  for (int i = 0; i < 1000; ++i) many.push_back(subject.signal().subscribeNext([](int) {}));
  for (size_t i = 0; i < many.size(); i += 2) many[i] = Subscription();
  // Dropping every second one of the 1000 leaves 500, plus a, b and late from above.
  EXPECT_EQ(subject.subscriberCount(), 503u);
  got.clear();
  subject.sendNext(4);
  // The survivors are still called in the order they subscribed, after many removals from the
  // list.
  EXPECT_EQ(got, (std::vector<int>{41, 42, 49}));
}

TEST_F(LifetimeTest, DisposableKinds) {
  int runs = 0;
  auto action = Disposable::action([&] { ++runs; });
  CompositeDisposable composite;
  composite.add(action);
  composite.dispose();
  composite.dispose();
  EXPECT_EQ(runs, 1);
  auto late = Disposable::action([&] { ++runs; });
  composite.add(late);  // added after dispose: disposed at once
  EXPECT_TRUE(late.isDisposed());

  SerialDisposable serial;
  auto first = Disposable::action([] {});
  auto second = Disposable::action([] {});
  serial.set(first);
  // Setting a new disposable disposes the one it replaces; the current one stays active until the
  // serial itself is disposed.
  serial.set(second);
  EXPECT_TRUE(first.isDisposed());
  EXPECT_FALSE(second.isDisposed());
  serial.dispose();
  EXPECT_TRUE(second.isDisposed());

  auto scoped = Disposable::action([] {});
  auto kept = Disposable::action([] {});
  {
    // Both handles leave scope together, but release() has made the second give up its disposable,
    // so only the first is disposed.
    Subscription a(scoped);
    Subscription b(kept);
    (void)b.release();
  }
  EXPECT_TRUE(scoped.isDisposed());
  EXPECT_FALSE(kept.isDisposed());
}

}  // namespace
}  // namespace rx
