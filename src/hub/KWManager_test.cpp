#include "hub/KWManager.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWNonSessionManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "rx/Subject.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class SessionManager : public KWManager {
 public:
  explicit SessionManager(KWClientStream& stream) : KWManager(stream, "SessionManager") {}
  std::weak_ptr<SessionManager> weakSelfForTest() { return weakSelf(this); }
  void didChangeGame() override { ++games; }
  int games = 0;
};

class LastingManager : public KWManager, public KWNonSessionManager {
 public:
  explicit LastingManager(KWClientStream& stream) : KWManager(stream, "LastingManager") {}
  void didChangeGame() override { ++games; }
  int games = 0;
};

// What one callback received, in order.
struct Answers {
  std::vector<std::string> log;
  KWManagerBlock block(const std::string& name) {
    return [this, name](const nlohmann::json& result, const std::optional<platform::Error>& error) {
      log.push_back(name + (error ? " error " + std::to_string(error->code()) : " " + result.dump()));
    };
  }
};

class KWManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    manager = KWManager::make<SessionManager>(*hub);
  }
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<SessionManager> manager;
  Answers answers;
};

TEST_F(KWManagerTest, CallbacksOfOneIDAreAnsweredOldestFirst) {
  manager->addRequestID("gameauth", answers.block("first"));
  manager->addRequestID("gameauth", answers.block("second"));
  manager->invokeItem(1, "gameauth");
  EXPECT_EQ(answers.log, (std::vector<std::string>{"first 1"}));
  EXPECT_TRUE(manager->hasSubscriberForRequestID("gameauth"));
  manager->invokeItem(2, "gameauth");
  manager->invokeItem(3, "gameauth");  // nobody waits: nothing
  EXPECT_EQ(answers.log, (std::vector<std::string>{"first 1", "second 2"}));
  EXPECT_FALSE(manager->hasSubscriberForRequestID("gameauth"));
  EXPECT_TRUE(manager->allRequestIDs().empty());
}

TEST_F(KWManagerTest, AnsweredCallbackNeverTimesOut) {
  manager->addRequestID("a", answers.block("a"));
  advance(5s);
  manager->invokeItem("ok", "a");
  advance(10s);
  EXPECT_EQ(answers.log, (std::vector<std::string>{"a \"ok\""}));
}

TEST_F(KWManagerTest, YoungerCallbackIsMeasuredByItsOwnAge) {
  manager->addRequestID("id", answers.block("first"));
  advance(8s);
  manager->addRequestID("id", answers.block("second"));
  advance(1s);  // 9 s
  manager->invokeItem("reply", "id");
  advance(1s);  // 10 s: the first check finds the second, only 2 s old
  EXPECT_EQ(answers.log, (std::vector<std::string>{"first \"reply\""}));
  advance(7s);  // 17 s
  EXPECT_EQ(answers.log.size(), 1u);
  advance(1s);  // 18 s
  EXPECT_EQ(answers.log, (std::vector<std::string>{"first \"reply\"", "second error 0"}));
  advance(30s);  // exactly once
  EXPECT_EQ(answers.log.size(), 2u);
}

TEST_F(KWManagerTest, TimeoutErrorIsTheManagerDomainsCodeZero) {
  std::optional<platform::Error> seen;
  manager->addRequestID("x", [&](const nlohmann::json& result, const std::optional<platform::Error>& error) {
    EXPECT_TRUE(result.is_null());
    seen = error;
  });
  advance(10s);
  ASSERT_TRUE(seen);
  EXPECT_EQ(*seen, manager_timeoutError());
  EXPECT_EQ(seen->domain(), "com.tolvan.quorvalen.client.manager");
  EXPECT_TRUE(seen->userInfo().empty());
}

TEST_F(KWManagerTest, WillLogoutDropsCallbacksSilentlyAndSessionManagersLeaveTheBus) {
  auto lasting = KWManager::make<LastingManager>(*hub);
  manager->addRequestID("id", answers.block("dropped"));
  hub->multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  EXPECT_FALSE(manager->hasSubscriberForRequestID("id"));
  advance(60s);
  EXPECT_TRUE(answers.log.empty());
  hub->multicastDelegate().syncMulticast([](KWEvents& l) { l.didChangeGame(); });
  EXPECT_EQ(manager->games, 0);
  EXPECT_EQ(lasting->games, 1);
  // The map comes back on the next use.
  manager->addRequestID("id", answers.block("again"));
  manager->invokeItem(5, "id");
  EXPECT_EQ(answers.log, (std::vector<std::string>{"again 5"}));
}

TEST_F(KWManagerTest, TimeoutAllCallsOnlyTheExpiredAndForgetsTheRest) {
  manager->addBlock(answers.block("old"), "a");
  advance(10s);
  manager->addBlock(answers.block("young"), "b");
  manager->addBlock(nullptr, "c");
  manager->addBlock(answers.block("no id"), "");
  manager->timeoutAllRequestIDs();
  EXPECT_EQ(answers.log, (std::vector<std::string>{"old error 0"}));
  EXPECT_TRUE(manager->allRequestIDs().empty());
}

TEST_F(KWManagerTest, ManagerGoneBeforeItsTimeoutIsNoFault) {
  manager->addRequestID("id", answers.block("never"));
  manager.reset();
  advance(10s);
  EXPECT_TRUE(answers.log.empty());
}

TEST_F(KWManagerTest, WeakSelfIsTheManagerAsItsOwnClassWithoutKeepingItAlive) {
  std::weak_ptr<SessionManager> weak = manager->weakSelfForTest();
  ASSERT_EQ(weak.lock(), manager);
  weak.lock()->games = 3;
  EXPECT_EQ(manager->games, 3);
  manager.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(KWManagerTest, EndingTheSessionEndsWhatWasBoundToIt) {
  int heard = 0;
  rx::Subject<int> events;
  events.signal().subscribe(manager->sessionLifetime(), [&](int) { ++heard; });
  events.sendNext(1);
  EXPECT_FALSE(manager->hasSessionEnded());
  manager->endSession();
  events.sendNext(2);
  EXPECT_TRUE(manager->hasSessionEnded());
  EXPECT_EQ(heard, 1);
}

TEST_F(KWManagerTest, EntryPointsRefuseToRunOffTheMainLoop) {
#if defined(TOLVAN_DEBUG_CHECKS)
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::pair<const char*, std::function<void()>>> offMain = {
      {"addRequestID", [&] { manager->addRequestID("id", answers.block("x")); }},
      {"endSession", [&] { manager->endSession(); }},
      {"hub setSession", [&] { hub->setSession(nullptr); }},
      {"hub manuallySetRegion", [&] { hub->manuallySetRegion("MY"); }},
  };
  for (const auto& [name, call] : offMain) {
    SCOPED_TRACE(name);
    EXPECT_DEATH(std::thread(call).join(), "must run on the main loop");
  }
#endif
}

TEST_F(KWManagerTest, NilParamErrorNamesTheClass) {
  const platform::Error error = manager->kNilParamError();
  EXPECT_EQ(error.domain(), "SessionManager nil param error");
  EXPECT_EQ(error.code(), 2457);
}

}  // namespace
}  // namespace tolvan
