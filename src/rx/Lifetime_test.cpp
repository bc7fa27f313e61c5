#include "rx/Lifetime.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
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
    s.takeUntil(lifetime).subscribeNext(weakly(shared_from_this(), [](Screen& self, int v) { self.seen.push_back(v); }));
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
  auto withdrawn = lifetime.observeEnd([&] { ended += 100; });
  withdrawn.dispose();
  lifetime.end();
  lifetime.end();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(added.isDisposed());
  int subscribed = 0;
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
  serial.set(second);
  EXPECT_TRUE(first.isDisposed());
  EXPECT_FALSE(second.isDisposed());
  serial.dispose();
  EXPECT_TRUE(second.isDisposed());

  auto scoped = Disposable::action([] {});
  auto kept = Disposable::action([] {});
  {
    ScopedDisposable a(scoped);
    ScopedDisposable b(kept);
    b.release();
  }
  EXPECT_TRUE(scoped.isDisposed());
  EXPECT_FALSE(kept.isDisposed());
}

}  // namespace
}  // namespace rx
