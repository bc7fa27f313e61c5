/*
 * Checks what a manager gets from KWManager: its place on the hub's bus, a weak reference to
 * itself, a lifetime that ends with its session, and the main-loop rule. Each test starts with a
 * fresh test hub and one session manager made through KWManager::make. Events are sent
 * synchronously, so their effect on the counters can be read on the next line.
 */
#include "hub/KWManager.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWNonSessionManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/testing/PlatformTest.h"
#include "rx/Subject.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class SessionManager : public KWManager {
 public:
  explicit SessionManager(KWClientStream& stream) : KWManager(stream, "SessionManager") {}
  std::weak_ptr<SessionManager> weakSelfForTest() { return platform::weakSelf(this); }
  void didChangeGame() override { ++games; }
  int games = 0;
};

// Differs from SessionManager in carrying the KWNonSessionManager marker, so a different result on
// the bus comes from that.
class LastingManager : public KWManager, public KWNonSessionManager {
 public:
  explicit LastingManager(KWClientStream& stream) : KWManager(stream, "LastingManager") {}
  void didChangeGame() override { ++games; }
  int games = 0;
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
};

TEST_F(KWManagerTest, WillLogoutTakesSessionManagersOffTheBus) {
  auto lasting = KWManager::make<LastingManager>(*hub);
  // Synchronous, so the session manager has left the bus before the next event is sent.
  hub->multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  hub->multicastDelegate().syncMulticast([](KWEvents& l) { l.didChangeGame(); });
  EXPECT_EQ(manager->games, 0);
  EXPECT_EQ(lasting->games, 1);
}

TEST_F(KWManagerTest, WeakSelfIsTheManagerAsItsOwnClassWithoutKeepingItAlive) {
  std::weak_ptr<SessionManager> weak = manager->weakSelfForTest();
  ASSERT_EQ(weak.lock(), manager);
  weak.lock()->games = 3;
  EXPECT_EQ(manager->games, 3);
  // This drops the only strong reference; the expiry shows that the bus keeps none of its own.
  manager.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(KWManagerTest, EndingTheSessionEndsWhatWasBoundToIt) {
  int heard = 0;
  rx::Subject<int> events;
  // The subscription is bound to the session's lifetime, not to the manager's: the manager is
  // still alive when the second event goes unheard.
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
      {"endSession", [&] { manager->endSession(); }},
      {"hub setSession", [&] { hub->setSession(nullptr); }},
      {"hub manuallySetRegion", [&] { hub->manuallySetRegion("MY"); }},
  };
  // Each call runs on a new thread inside the death test's child process, so the manager and hub
  // here stay untouched for the next row.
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
