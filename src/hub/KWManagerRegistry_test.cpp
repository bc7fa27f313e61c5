// The managers the features register: the hub makes them in the order of
// their needs, hands each its providers, remakes the session ones at every
// session, and refuses a wiring it cannot make, naming the managers.

#include "hub/KWManagerRegistry.h"

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWSession.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

// The port a provider offers and its consumers need.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int ticks() const = 0;
};

class Tally {
 public:
  virtual ~Tally() = default;
  virtual int count() const = 0;
};

// A lasting provider of Clock.
class ClockManager : public KWManager, public Clock {
 public:
  explicit ClockManager(KWClientStream& hub) : KWManager(hub, "ClockManager") {}
  // The fixed value makes every expected count below computable.
  int ticks() const override { return 7; }
};

// A session provider of Tally that needs the clock.
class TallyManager : public KWManager, public Tally {
 public:
  // A session manager may hold a lasting provider by shared_ptr, since the provider outlives every
  // session. The opposite direction is refused by the plan.
  TallyManager(KWClientStream& hub, std::shared_ptr<Clock> clock)
      : KWManager(hub, "TallyManager"), clock_(std::move(clock)) {}
  // With ticks at 7, the first session's tally counts 7 * 10 + 1 = 71 and the second 72, so the
  // units digit tells which session's object answered.
  int count() const override { return clock_->ticks() * 10 + generation; }
  int generation = 0;

 private:
  std::shared_ptr<Clock> clock_;
};

// A session consumer of the tally, and a lasting one that follows it.
class ReportManager : public KWManager {
 public:
  ReportManager(KWClientStream& hub, std::shared_ptr<Tally> tally)
      : KWManager(hub, "ReportManager"), tally(std::move(tally)) {}
  // A strong reference: the report keeps its own session's tally alive, so an ended tally can
  // expire only once the ended report is gone too.
  std::shared_ptr<Tally> tally;
};

class BoardManager : public KWManager {
 public:
  BoardManager(KWClientStream& hub, KWCurrent<Tally> tally) : KWManager(hub, "BoardManager"), tally(tally) {}
  // Holds the hub's ports weakly and looks the tally up at every get(), so no session object is
  // kept between calls.
  KWCurrent<Tally> tally;
};

// Not a KWManager but constructible from the hub alone: the default maker builds it without
// joining the bus, and asManager answers null for it.
struct PlainObject {
  explicit PlainObject(KWClientStream&) {}
};

void registerAll(KWManagerRegistry& managers) {
  // Consumers first, as features of a list may come: the needs give the order.
  managers.session<ReportManager>("ReportManager").needs<Tally>().make([](const KWManagerDeps& deps) {
    return KWManager::make<ReportManager>(deps.hub(), deps.port<Tally>());
  });
  // Following a port puts no order on the plan. The board is made before any tally exists, which
  // works because current() takes only the ports and reads no provider yet.
  managers.lasting<BoardManager>("BoardManager").follows<Tally>().make([](const KWManagerDeps& deps) {
    return KWManager::make<BoardManager>(deps.hub(), deps.current<Tally>());
  });
  // Captured by value into a mutable lambda, so the count lives in the stored maker and this local
  // stays 0. The first call of the maker gives 1, the next 2.
  int generation = 0;
  managers.session<TallyManager>("TallyManager")
      .needs<Clock>()
      .provides<Tally>()
      .make([generation](const KWManagerDeps& deps) mutable {
        auto tally = KWManager::make<TallyManager>(deps.hub(), deps.port<Clock>());
        // Set only after KWManager::make has joined the bus and started the manager; during that
        // start the field still reads 0.
        tally->generation = ++generation;
        return tally;
      });
  managers.session<PlainObject>("PlainObject").unlisted();
  managers.lasting<ClockManager>("ClockManager").provides<Clock>();
}

// The plan holds raw pointers to registrations, so the registry they belong to must still be alive
// here.
std::vector<std::string> names(const std::vector<const KWManagerRegistration*>& order) {
  std::vector<std::string> out;
  for (const auto* r : order) out.push_back(r->className);
  return out;
}

TEST(KWManagerRegistry, ProvidersComeBeforeTheirConsumersAndOtherwiseTheListsOrder) {
  KWManagerRegistry managers;
  registerAll(managers);
  const KWManagerPlan plan = managers.plan();
  ASSERT_FALSE(plan.fault) << *plan.fault;
  // Neither lasting manager needs the other, so registration order stands although the board
  // follows a port that depends on the clock.
  EXPECT_EQ(names(plan.lasting), (std::vector<std::string>{"BoardManager", "ClockManager"}));
  // ReportManager is registered first (index 0) but has to wait for TallyManager (index 2).
  // PlainObject (index 3) needs nothing and keeps its place after them.
  EXPECT_EQ(names(plan.session), (std::vector<std::string>{"TallyManager", "ReportManager", "PlainObject"}));
}

struct Wiring {
  const char* what;
  void (*wire)(KWManagerRegistry&);
  // A part of the expected message, matched with find, not the whole text.
  const char* fault;
};

TEST(KWManagerRegistry, AWiringThatCannotBeMadeNamesItsManagers) {
  const Wiring cases[] = {
      {"a circle",
       [](KWManagerRegistry& m) {
         // These rows give no makers, though TallyManager can't be made from the hub alone. That
         // does not matter here: plan() gets no hub and works on the declarations.
         m.lasting<ClockManager>("ClockManager").provides<Clock>().needs<Tally>();
         m.lasting<TallyManager>("TallyManager").provides<Tally>().needs<Clock>();
       },
       "a circle of managers: ClockManager needs TallyManager needs ClockManager"},
      {"a need nobody provides",
       [](KWManagerRegistry& m) { m.session<ReportManager>("ReportManager").needs<Tally>(); },
       "ReportManager needs Tally, which no manager provides"},
      {"two providers",
       [](KWManagerRegistry& m) {
         m.lasting<ClockManager>("ClockManager").provides<Clock>();
         // One class under two names, so its own type has two providers as well as Clock; the
         // expected text therefore stops before the port's name. Being of different kinds, lasting
         // and session, does not excuse the pair.
         m.session<ClockManager>("OtherClock").provides<Clock>();
       },
       "ClockManager and OtherClock both provide"},
      {"a lasting consumer holding a session provider",
       [](KWManagerRegistry& m) {
         m.session<TallyManager>("TallyManager").provides<Tally>();
         // If this were allowed, the board would keep the first session's tally after that session
         // ended; follows is the way to declare such a read.
         m.lasting<BoardManager>("BoardManager").needs<Tally>();
       },
       "BoardManager lives as long as the hub but needs Tally of the session manager TallyManager"},
  };
  for (const auto& c : cases) {
    KWManagerRegistry managers;
    c.wire(managers);
    const auto plan = managers.plan();
    ASSERT_TRUE(plan.fault) << c.what;
    EXPECT_NE(plan.fault->find(c.fault), std::string::npos) << c.what << ": " << *plan.fault;
  }
  // A use whose provider is missing (its feature off the list) is no fault.
  KWManagerRegistry managers;
  // Only the declaration is tested: the maker, which would be handed a null tally, does not run.
  managers.session<ReportManager>("ReportManager").uses<Tally>().make([](const KWManagerDeps& deps) {
    return KWManager::make<ReportManager>(deps.hub(), deps.port<Tally>());
  });
  EXPECT_FALSE(managers.plan().fault);
}

class KWManagerRegistryHubTest : public platform::testing::PlatformTest {
 protected:
  std::shared_ptr<KWClientStream> makeHub() {
    auto registry = std::make_unique<KWManagerRegistry>();
    registerAll(*registry);
    KWClientStream::Options options;
    // The callback writes into the fixture, so the hub must not outlive it; the tests hold their
    // hub in a local. The name arrives as a view and is copied into the list.
    options.trace = [this](std::string_view event, std::string_view name) {
      if (event == "create") created.emplace_back(name);
    };
    return KWClientStream::createWithManagers(std::move(options), std::move(registry));
  }
  std::vector<std::string> created;
};

TEST_F(KWManagerRegistryHubTest, EachManagerIsFoundByItsTypeAndItsPortsAndHandedWhatItNeeds) {
  auto hub = makeHub();
  // The hub's own two managers come first, then the plan's lasting list, then its session list.
  // The unlisted PlainObject is traced like the rest.
  EXPECT_EQ(created,
            (std::vector<std::string>{"KWFileManager", "KWRegionManager", "BoardManager", "ClockManager",
                                      "TallyManager", "ReportManager", "PlainObject"}));
  auto clock = hub->manager<ClockManager>();
  ASSERT_NE(clock, nullptr);
  // The Clock base may sit at another address than the ClockManager object. The cast makes the
  // pointers comparable, and the port lookup has to make the same adjustment through asPort.
  EXPECT_EQ(hub->ports().get<Clock>().get(), static_cast<Clock*>(clock.get()));
  auto report = hub->manager<ReportManager>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->tally.get(), static_cast<Tally*>(hub->manager<TallyManager>().get()));
  // 7 * 10 + 1: the tally's maker has run exactly once.
  EXPECT_EQ(report->tally->count(), 71);
  EXPECT_NE(hub->manager<PlainObject>(), nullptr);
  // The lists: the plain object is in neither.
  std::vector<std::string> session;
  for (const auto& ref : hub->sessionManagers()) session.push_back(ref.className);
  EXPECT_EQ(session, (std::vector<std::string>{"TallyManager", "ReportManager"}));
}

TEST_F(KWManagerRegistryHubTest, ASessionRemakesItsManagersAndNoLastingOneHoldsTheEndedOnes) {
  auto hub = makeHub();
  auto board = hub->manager<BoardManager>();
  // Held weakly, so the test itself does not keep the first session's tally alive and spoil the
  // expiry check below.
  std::weak_ptr<TallyManager> first = hub->manager<TallyManager>();
  EXPECT_EQ(board->tally.get()->count(), 71);
  // Runs the session makers again, which raises the generation from 1 to 2, while the lasting
  // managers stay as they are.
  hub->setSession(std::make_shared<KWSessionUser>(42));
  // The lasting consumer reads the new session's provider, and nothing keeps
  // the ended one.
  EXPECT_EQ(hub->manager<BoardManager>(), board);
  EXPECT_EQ(board->tally.get()->count(), 72);
  EXPECT_EQ(hub->manager<ReportManager>()->tally->count(), 72);
  // Lets work still queued by the session change finish first, as it may hold the last references
  // to the ended managers.
  runUntilIdle();
  EXPECT_TRUE(first.expired());
  // The board survives through the test's own pointer, but its weak reference to the ports can no
  // longer be locked, so get() answers null.
  hub.reset();
  EXPECT_EQ(board->tally.get(), nullptr);  // the hub is gone
}

#if defined(TOLVAN_DEBUG_CHECKS)
TEST(KWManagerRegistryDeathTest, ACircleStopsTheStartNamingBoth) {
  // The threadsafe style runs the test binary anew for the child process instead of continuing
  // from a bare fork, which matters when threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto registry = std::make_unique<KWManagerRegistry>();
  registry->lasting<ClockManager>("ClockManager").provides<Clock>().needs<Tally>();
  registry->lasting<TallyManager>("TallyManager").provides<Tally>().needs<Clock>();
  // The statement runs in the child process, so the parent's registry is not moved from.
  EXPECT_DEATH(KWClientStream::createWithManagers({}, std::move(registry)),
               "ClockManager needs TallyManager needs ClockManager");
}

TEST(KWManagerRegistryDeathTest, AMakerAskingForWhatItDidNotDeclareStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto registry = std::make_unique<KWManagerRegistry>();
  registry->lasting<ClockManager>("ClockManager").provides<Clock>();
  // Clock has a provider and the plan has no fault, so the start gets as far as this maker. It
  // stops there because needs<Clock>() was not declared: the check is on the declaration, not on
  // whether a provider exists.
  registry->session<TallyManager>("TallyManager").make([](const KWManagerDeps& deps) {
    return KWManager::make<TallyManager>(deps.hub(), deps.port<Clock>());
  });
  EXPECT_DEATH(KWClientStream::createWithManagers({}, std::move(registry)), "does not need");
}
#endif

}  // namespace
}  // namespace tolvan
