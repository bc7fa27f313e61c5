#include "rx/Subject.h"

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
                })
                    .doDisposed([&] { ++cleanups; })
                    .replayLazily();
  EXPECT_EQ(runs, 0);
  {
    Recorder<int> first(shared);
    feed.sendNext(1);
    first.subscription().dispose();
  }
  EXPECT_EQ(cleanups, 0);  // the shared run goes on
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
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(testing::wait(all).values, (Ints{1, 2}));
  EXPECT_EQ(testing::wait(all).values, (Ints{1, 2}));
  EXPECT_EQ(testing::wait(last).values, Ints{2});
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace rx
