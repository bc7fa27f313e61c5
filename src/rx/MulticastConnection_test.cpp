#include "rx/MulticastConnection.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"

namespace rx {
namespace {

using testing::Recorder;
using Ints = std::vector<int>;

class MulticastConnectionTest : public platform::testing::PlatformTest {};

// A source that counts its runs and clean-ups and sends by hand.
struct ConnectionProbe {
  int runs = 0;
  int cleanups = 0;
  std::optional<Subscriber<int>> sub;
  Signal<int> signal() {
    return Signal<int>::create([this](const Subscriber<int>& s) {
      ++runs;
      sub = s;
      return Disposable::action([this] { ++cleanups; });
    });
  }
};

TEST_F(MulticastConnectionTest, PublishRunsTheSourceOnceOnConnect) {
  ConnectionProbe p;
  auto connection = p.signal().publish();
  Recorder<int> a(connection.signal()), b(connection.signal());
  EXPECT_EQ(p.runs, 0);
  Disposable d = connection.connect();
  EXPECT_EQ(connection.connect(), d);
  EXPECT_EQ(p.runs, 1);
  p.sub->sendNext(1);
  p.sub->sendCompleted();
  EXPECT_EQ(a->values, Ints{1});
  EXPECT_TRUE(b->completed);

  // multicast into a replay subject: a late subscriber gets what was sent.
  ConnectionProbe q;
  auto replayed = q.signal().multicast(ReplaySubject<int>());
  replayed.connect();
  q.sub->sendNext(5);
  EXPECT_EQ(testing::first(replayed.signal()), 5);
}

TEST_F(MulticastConnectionTest, AutoconnectEndsTheRunWithTheLastSubscriberAndStartsAnew) {
  ConnectionProbe p;
  auto shared = p.signal().publish().autoconnect();
  auto a = std::make_unique<Recorder<int>>(shared);
  Recorder<int> b(shared);
  EXPECT_EQ(p.runs, 1);
  p.sub->sendNext(1);
  a.reset();
  EXPECT_EQ(p.cleanups, 0);
  b.subscription().dispose();
  EXPECT_EQ(p.cleanups, 1);
  EXPECT_EQ(b->values, Ints{1});

  Recorder<int> c(shared);
  EXPECT_EQ(p.runs, 2);
  p.sub->sendNext(2);
  EXPECT_EQ(c->values, Ints{2});

  // A source that has finished is not run again; late subscribers get its end.
  ConnectionProbe done;
  auto once = done.signal().publish().autoconnect();
  {
    Recorder<int> first(once);
    done.sub->sendCompleted();
  }
  Recorder<int> later(once);
  EXPECT_TRUE(later->completed);
  EXPECT_EQ(done.runs, 1);
}

}  // namespace
}  // namespace rx
