/*
 * Checks who hears a message on the bus, when, and in what order. Recorders append to one log
 * owned by the fixture, so a single vector comparison covers both the delivery and the order
 * across listeners. Queued messages reach the log only once runUntilIdle() drains the main queue,
 * which is why tests compare the log before and after that call. The last test does the same for
 * KWNotify, with a recorder that keeps its own list.
 */
#include "hub/MulticastDelegate.h"

#include <gtest/gtest.h>

#include "hub/KWEvents.h"
#include "hub/KWNotify.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

// Records what it hears, in one log shared by all recorders of a test.
class Recorder : public KWEvents {
 public:
  // The log is held by reference, so it must outlive the recorder; here the fixture owns it.
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void willLogout() override { log_.push_back(name_ + ":willLogout"); }
  void didLogout() override { log_.push_back(name_ + ":didLogout"); }
  bool handleApplicationOpenURL(Application*, const std::string& url, const std::string&,
                                const nlohmann::json&) override {
    log_.push_back(name_ + ":open");
    // Accepts its own name or the shared "any" address, so a test can choose which listener says
    // yes.
    return url == "zub://" + name_ || url == "zub://any";
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class MulticastDelegateTest : public platform::testing::PlatformTest {
 protected:
  std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
  MulticastDelegate<KWEvents> bus;
  std::vector<std::string> log;
};

TEST_F(MulticastDelegateTest, SameListenerTwiceHasOneEntryEvenWithAnotherQueue) {
  auto a = make("a");
  bus.addDelegate(a, rx::Scheduler::main());
  // The duplicate check compares listeners, not queues, so this call changes nothing and the entry
  // keeps the main queue.
  bus.addDelegate(a, rx::Scheduler::immediate());
  bus.addDelegate(nullptr, rx::Scheduler::main());
  EXPECT_EQ(bus.count(), 1u);
  bus.syncMulticast([](KWEvents& l) { l.willLogout(); });
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout"}));
}

TEST_F(MulticastDelegateTest, SyncRunsBeforeReturnAsyncAfterInJoiningOrder) {
  auto a = make("a");
  auto b = make("b");
  bus.addDelegate(a, rx::Scheduler::main());
  bus.addDelegate(b, rx::Scheduler::main());
  bus.multicast([](KWEvents& l) { l.didLogout(); });
  // Sent second but heard first: the multicast above has only queued its two deliveries on the
  // main scheduler.
  bus.syncMulticast([](KWEvents& l) { l.willLogout(); });
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout", "b:willLogout"}));
  runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout", "b:willLogout", "a:didLogout", "b:didLogout"}));
}

TEST_F(MulticastDelegateTest, DestroyedListenerHearsNothingAndLeavesTheBus) {
  auto a = make("a");
  auto b = make("b");
  bus.addDelegate(a, rx::Scheduler::main());
  bus.addDelegate(b, rx::Scheduler::main());
  bus.multicast([](KWEvents& l) { l.didLogout(); });
  // The bus holds listeners weakly, so this drops the last owner. The delivery already queued for
  // b then fails to lock it and does nothing.
  b.reset();  // gone between sending and delivery
  runUntilIdle();
  bus.syncMulticast([](KWEvents& l) { l.willLogout(); });
  // The synchronous send above skips b's dead entry but leaves it in place; this multicast sweeps
  // it out, so the count falls from 2 to 1.
  bus.multicast([](KWEvents& l) { l.didLogout(); });
  runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"a:didLogout", "a:willLogout", "a:didLogout"}));
  EXPECT_EQ(bus.count(), 1u);
}

TEST_F(MulticastDelegateTest, ListenerJoiningDuringSyncDeliveryIsNotCalledForIt) {
  auto a = make("a");
  auto late = make("late");
  bus.addDelegate(a, rx::Scheduler::main());
  // Delivery walks a copy of the entries, so the callback may add and remove listeners without
  // disturbing the walk. The enumerator's caller also holds a strong reference to the listener
  // being called.
  bus.syncMulticast([&](KWEvents& l) {
    l.willLogout();
    bus.addDelegate(late, rx::Scheduler::main());
    bus.removeDelegate(a.get());
  });
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout"}));
  EXPECT_FALSE(bus.contains(a.get()));
  EXPECT_TRUE(bus.contains(late.get()));
}

TEST_F(MulticastDelegateTest, ListenerRemovedAfterSendingHearsNothingMore) {
  auto a = make("a");
  auto b = make("b");
  bus.addDelegate(a, rx::Scheduler::main());
  bus.addDelegate(b, rx::Scheduler::main());
  // Removed by an earlier listener while a synchronous message goes round.
  bus.syncMulticast([&](KWEvents& l) {
    l.willLogout();
    // Runs during a's turn. It marks b's entry as removed, and the snapshot, which shares that
    // entry, passes over it.
    bus.removeDelegate(b.get());
  });
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout"}));
  // Removed after an asynchronous message was queued for it, and back again
  // with a new entry: only what is sent after it rejoined reaches it.
  bus.addDelegate(b, rx::Scheduler::main());
  bus.multicast([](KWEvents& l) { l.didLogout(); });
  // Marks the old entry, which the queued didLogout still points to. Rejoining makes a separate
  // entry with a clear mark, so b hears only the willLogout sent afterwards, while a hears both.
  bus.removeDelegate(b.get());
  bus.addDelegate(b, rx::Scheduler::main());
  bus.multicast([](KWEvents& l) { l.willLogout(); });
  runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"a:willLogout", "a:didLogout", "a:willLogout", "b:willLogout"}));
}

TEST_F(MulticastDelegateTest, RemoveWithQueueRemovesOnlyThatQueuesEntry) {
  auto a = make("a");
  bus.addDelegate(a, rx::Scheduler::main());
  // The entry was added with the main queue, so a request naming another queue matches nothing;
  // nullopt below matches whatever the queue is.
  bus.removeDelegate(a.get(), rx::Scheduler::immediate());
  EXPECT_TRUE(bus.contains(a.get()));
  bus.removeDelegate(a.get(), std::nullopt);
  EXPECT_FALSE(bus.contains(a.get()));
}

TEST_F(MulticastDelegateTest, EmptyBusAcceptsEveryMessage) {
  bus.multicast([](KWEvents& l) { l.didChangeRegion(); });
  bus.syncMulticast([](KWEvents& l) { l.willLogout(); });
  runUntilIdle();
  EXPECT_TRUE(log.empty());
}

TEST_F(MulticastDelegateTest, EnumeratorFirstYesWins) {
  auto a = make("a");
  auto b = make("b");
  auto c = make("c");
  for (auto& l : {a, b, c}) bus.addDelegate(l, rx::Scheduler::main());
  // Offers the address to one listener at a time and stops at the first acceptance, which
  // multicast cannot do because its messages return nothing.
  auto offer = [&](const std::string& url) {
    auto each = bus.delegateEnumerator();
    std::shared_ptr<KWEvents> l;
    while (each.getNextDelegate(l))
      if (l->handleApplicationOpenURL(nullptr, url, "", nullptr)) return true;
    return false;
  };
  EXPECT_TRUE(offer("zub://any"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:open"}));
  log.clear();
  // a is asked first and declines, b accepts, and c is never asked.
  EXPECT_TRUE(offer("zub://b"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:open", "b:open"}));
  log.clear();
  // With no acceptance the walk reaches the end, so the log holds three entries, one per listener.
  EXPECT_FALSE(offer("zub://nobody"));
  EXPECT_EQ(log.size(), 3u);
}

class NotifyRecorder : public KWNotifyListener {
 public:
  std::vector<std::string> heard;
  void notifyDidLogout() override { heard.push_back("logout"); }
  void notifyDidUpdateRedDotStore() override { heard.push_back("red dot"); }
  void notifyDidChangeRegionTo(const std::string& region) override { heard.push_back("region " + region); }
};

TEST_F(MulticastDelegateTest, NotifyDeliversEachNotificationItsOwnWay) {
  auto listener = std::make_shared<NotifyRecorder>();
  KWNotify notify;
  notify.addDelegate(listener, rx::Scheduler::main());
  notify.notifyDidUpdateRedDotStore();
  notify.notifyDidChangeRegionTo("TH");
  notify.notifyDidLogout();
  // Logout was sent last but is already heard, because it is delivered synchronously; the other
  // two wait in the main queue and then arrive in sending order.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"logout"}));
  runUntilIdle();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"logout", "red dot", "region TH"}));
  notify.removeDelegate(listener.get());
}

}  // namespace
}  // namespace tolvan
