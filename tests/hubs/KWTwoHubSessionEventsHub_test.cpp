// Two hubs in one process, signed in as two accounts: the session
// notifications and the analytics records of one hub are its own. A logout or
// a region change of one hub reaches only that hub's listeners, and a record
// made through one hub (its manager, its window's screen) carries that hub's
// user and region, although both share the process's one tracker.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIScreenStack.h"
#include "ui/screens/KWViewController.h"
#include "util/KWAnalyticsService.h"

namespace tolvan::testing {
namespace {

struct Record {
  std::string cmd, description;
  uint64_t uid;
  std::string country;
};

// The process's one tracker (the analytics framework keeps one), shared by
// both hubs as in the app.
struct SharedTracker : KWAnalyticsTracker {
  std::vector<Record> records;
  void logCmd(const std::string& cmd, const std::string& description, uint64_t uid,
              const std::string& country, platform::WallTime) override {
    records.push_back({cmd, description, uid, country});
  }
  std::vector<Record> withDescription(const std::string& description) const {
    std::vector<Record> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                 [&](const Record& r) { return r.description == description; });
    return found;
  }
};

class SessionWitness : public KWNotifyListener {
 public:
  void notifyDidLogout() override { heard.push_back("logout"); }
  void notifyDidChangeRegionTo(const std::string& region) override { heard.push_back("region " + region); }
  std::vector<std::string> heard;
};

class NamedScreen : public KWViewController {
 public:
  std::optional<std::string> analyticsDescription() const override { return "two_hub_screen"; }
};

class KWTwoHubSessionEventsTest : public KWTwoAccountHubTest {
 protected:
  KWClientStream::Options withTracker() {
    KWClientStream::Options options;
    options.analyticsTrackerFactory = [tracker = tracker_](const KWAnalyticsTrackerSettings&) {
      return tracker;
    };
    return options;
  }
  // The hub's root UI manager shows its roots in a window of its own, as the
  // app's one window.
  std::shared_ptr<platform::ui::Window> showRoot(KWClientStream& hub) {
    auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    hub.manager<KWUIManager>()->setAppWindowProvider([w = window.get()] { return w; });
    hub.manager<KWUIManager>()->resetRootViewController();
    platform::RunLoop::main().runUntilIdle();
    return window;
  }
  void TearDown() override {
    alice_.reset();
    bob_.reset();
    KWTwoAccountHubTest::TearDown();
  }
  std::shared_ptr<SharedTracker> tracker_ = std::make_shared<SharedTracker>();
};

TEST_F(KWTwoHubSessionEventsTest, OneHubsLogoutAndRegionChangeLeaveTheOtherHubUntouched) {
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  ASSERT_TRUE(alice_ && bob_);
  auto aliceWindow = showRoot(*alice_);
  auto bobWindow = showRoot(*bob_);
  auto aliceHeard = std::make_shared<SessionWitness>();
  auto bobHeard = std::make_shared<SessionWitness>();
  alice_->notify()->addDelegate(aliceHeard, rx::Scheduler::main());
  bob_->notify()->addDelegate(bobHeard, rx::Scheduler::main());
  const std::string bobRegion = bob_->region();

  const std::string aliceRegion = bobRegion == "TH" ? "VN" : "TH";
  alice_->manuallySetRegion(aliceRegion);
  alice_->manager<KWLoginManager>()->logout();
  ASSERT_TRUE(waitFor([&] {
    return kwScreenOfStack(alice_->manager<KWUIManager>()->uiStack().get(), "KWUILoginStack") &&
           aliceHeard->heard.size() == 2;
  }));
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(aliceHeard->heard, (std::vector<std::string>{"logout", "region " + aliceRegion}));
  EXPECT_EQ(alice_->sessionType(), KWSessionTypeNone);

  // Bob's hub heard nothing, keeps its session, its login and its root.
  EXPECT_TRUE(bobHeard->heard.empty());
  EXPECT_EQ(bob_->sessionType(), KWSessionTypeUser);
  EXPECT_EQ(bob_->currentUserID(), kBob);
  EXPECT_TRUE(bob_->manager<KWLoginManager>()->isTCPLoggedIn());
  EXPECT_EQ(bob_->region(), bobRegion);
  EXPECT_FALSE(kwScreenOfStack(bob_->manager<KWUIManager>()->uiStack().get(), "KWUILoginStack"));
}

TEST_F(KWTwoHubSessionEventsTest, EachHubsAnalyticsRecordsCarryThatHubsUserAndRegion) {
  alice_ = logIn("alice", withTracker());
  bob_ = logIn("bob", withTracker());
  ASSERT_TRUE(alice_ && bob_);
  ASSERT_NE(alice_->analytics(), bob_->analytics());
  bob_->manuallySetRegion(alice_->region() == "TH" ? "VN" : "TH");
  ASSERT_NE(alice_->region(), bob_->region());

  // A screen appearing in alice's window records its view through alice's hub.
  auto aliceWindow = showRoot(*alice_);
  auto bobWindow = showRoot(*bob_);
  auto screen = KWViewController::make<NamedScreen>();
  aliceWindow->setRootViewController(screen);
  ASSERT_TRUE(waitFor([&] { return screen->hasViewAppeard(); }));
  auto views = tracker_->withDescription("two_hub_screen");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].cmd, "view");
  EXPECT_EQ(views[0].uid, kAlice);
  EXPECT_EQ(views[0].country, alice_->region());

  // A record of bob's hub carries bob, whichever hub was made last.
  bob_->analytics()->logTapWithDesc("bob_tap");
  alice_->analytics()->logTapWithDesc("alice_tap");
  auto bobTaps = tracker_->withDescription("bob_tap");
  auto aliceTaps = tracker_->withDescription("alice_tap");
  ASSERT_EQ(bobTaps.size(), 1u);
  ASSERT_EQ(aliceTaps.size(), 1u);
  EXPECT_EQ(bobTaps[0].uid, kBob);
  EXPECT_EQ(bobTaps[0].country, bob_->region());
  EXPECT_EQ(aliceTaps[0].uid, kAlice);
  EXPECT_EQ(aliceTaps[0].country, alice_->region());
  aliceWindow->setRootViewController(nullptr);
}

}  // namespace
}  // namespace tolvan::testing
