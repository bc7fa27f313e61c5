#include "app/KWAppDelegate.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWPlatformApplicationHost.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "net/KWLoginManager.h"
#include "net/KWLoginToken.h"
#include "platform/foundation/AppPaths.h"
#include "platform/store/Model.h"
#include "platform/store/PersistentStore.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/KWMigrationViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Hears the life-cycle events and the direct calls of the app delegate.
class Listener : public KWManager {
 public:
  Listener(KWClientStream& stream, std::string name, std::vector<std::string>& log, bool acceptsURL)
      : KWManager(stream, "Listener"), name_(std::move(name)), log_(log), acceptsURL_(acceptsURL) {}
  void willBecomeInactive(Application*) override { log_.push_back(name_ + " willBecomeInactive"); }
  void didEnterBackground(Application*) override { log_.push_back(name_ + " didEnterBackground"); }
  void willEnterForeground(Application*) override { log_.push_back(name_ + " willEnterForeground"); }
  void didBecomeActive(Application*) override { log_.push_back(name_ + " didBecomeActive"); }
  void willEndBackground(Application*) override { log_.push_back(name_ + " willEndBackground"); }
  bool handleApplicationDidFinishLaunchingWithOptions(Application*, const nlohmann::json&) override {
    log_.push_back(name_ + " didFinishLaunching");
    return false;
  }
  bool handleApplicationOpenURL(Application*, const std::string&, const std::string&,
                                const nlohmann::json&) override {
    log_.push_back(name_ + " openURL");
    return acceptsURL_;
  }
  bool handleApplicationContinueUserActivity(Application*, const KWUserActivity&,
                                             const RestorationHandler&) override {
    log_.push_back(name_ + " activity");
    return acceptsURL_;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool acceptsURL_;
};

class KWAppDelegateTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWClientStream::create();
    host = std::make_shared<KWApplicationHost>();
    delegate = std::make_shared<KWAppDelegate>(host, [this]() -> KWClientStream& { return *hub; });
    // The launch router takes every opened URL; these tests look at the offer itself.
    hub->multicastDelegate().removeDelegate(hub->manager<KWAppLaunchNavigationManager>().get());
    first = KWManager::make<Listener>(*hub, "first", log, true);
    second = KWManager::make<Listener>(*hub, "second", log, true);
  }
  size_t count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWApplicationHost> host;
  std::shared_ptr<KWAppDelegate> delegate;
  std::vector<std::string> log;
  std::shared_ptr<Listener> first;
  std::shared_ptr<Listener> second;
};

TEST_F(KWAppDelegateTest, LaunchDeletesOldStoresStartsAGuestAndOffersTheLaunch) {
  const auto docs = platform::appPaths().documents();
  std::filesystem::create_directories(docs);
  std::ofstream(docs / "tolvan-1.db") << "x";
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(nlohmann::json::object()));
  EXPECT_FALSE(std::filesystem::exists(docs / "tolvan-1.db"));
  EXPECT_EQ(hub->sessionType(), 2);
  ASSERT_TRUE(hub->manager<KWUIManager>()->hasResetOnce());
  // A fresh data folder: no landing game, two games with portals.
  EXPECT_STREQ(hub->manager<KWUIManager>()->uiStack()->className(), "KWUIGameSelectStack");
  // After the session is set, every listener in bus order.
  EXPECT_EQ(log, (std::vector<std::string>{"first didFinishLaunching", "second didFinishLaunching"}));
}

TEST_F(KWAppDelegateTest, AStoreToMigrateShowsTheMigrationScreenUntilTheLaunchGoesOn) {
  const auto docs = platform::appPaths().documents();
  std::filesystem::create_directories(docs);
  {
    // A store of an older model: one entity of today's many.
    platform::store::Model older;
    older.entity("MoxUser").attribute("userID", platform::store::AttributeType::Int64);
    auto model = platform::store::Model::finish(std::move(older));
    ASSERT_TRUE(model.ok());
    ASSERT_TRUE(platform::store::PersistentStore::open(docs / "mox-1.db", *model).ok());
  }
  ASSERT_TRUE(hub->hasMigration());
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  window->makeKeyAndVisible();
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(nullptr));
  EXPECT_TRUE(dynamic_cast<KWMigrationViewController*>(window->rootViewController().get()));
  EXPECT_FALSE(hub->manager<KWUIManager>()->hasResetOnce());
  ASSERT_TRUE(runUntil([&] { return hub->manager<KWUIManager>()->hasResetOnce(); }));
  EXPECT_FALSE(hub->hasMigration());
  // A fresh data folder: no landing game, two games with portals.
  EXPECT_STREQ(hub->manager<KWUIManager>()->uiStack()->className(), "KWUIGameSelectStack");
  EXPECT_FALSE(dynamic_cast<KWMigrationViewController*>(window->rootViewController().get()));
}

TEST_F(KWAppDelegateTest, LaunchWithSavedCredentialsStartsThatUser) {
  hub->manager<KWLoginManager>()->setLoginToken(std::make_shared<KWLoginToken>(
      1, "saved-token", platform::clock().now() + std::chrono::hours(24), platform::clock().now(), 5));
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(nullptr));
  EXPECT_EQ(hub->sessionType(), 1);
  EXPECT_EQ(hub->currentUserID(), 5u);
  ASSERT_TRUE(hub->manager<KWUIManager>()->hasResetOnce());
  // The user has no landing game yet: the game-select stack.
  EXPECT_STREQ(hub->manager<KWUIManager>()->uiStack()->className(), "KWUIGameSelectStack");
}

TEST_F(KWAppDelegateTest, OpenURLStopsAtTheFirstListenerThatTakesIt) {
  EXPECT_TRUE(delegate->applicationOpenURL("zub://deeplink?type=hls", "com.example", nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"first openURL"}));
  log.clear();
  EXPECT_TRUE(delegate->applicationContinueUserActivity({"search", "", "chat"}, {}));
  EXPECT_EQ(log, (std::vector<std::string>{"first activity"}));
}

TEST_F(KWAppDelegateTest, OpenURLNobodyTakesIsAnsweredNo) {
  first.reset();
  second.reset();
  auto refuser = KWManager::make<Listener>(*hub, "refuser", log, false);
  EXPECT_FALSE(delegate->applicationOpenURL("zub://x", "", nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"refuser openURL"}));
}

TEST_F(KWAppDelegateTest, ResigningComesBeforeEnteringTheBackground) {
  delegate->applicationWillResignActive();
  delegate->applicationDidEnterBackground();
  EXPECT_EQ(log, (std::vector<std::string>{"first willBecomeInactive", "second willBecomeInactive",
                                           "first didEnterBackground", "second didEnterBackground"}));
  EXPECT_EQ(host->runningBackgroundTasks(), 1u);
}

TEST_F(KWAppDelegateTest, BackAfterSixtySecondsEndsTheTaskQuietly) {
  delegate->applicationDidEnterBackground();
  advance(60s);
  delegate->applicationDidBecomeActive();
  EXPECT_EQ(count("first willEndBackground"), 0u);
  EXPECT_EQ(count("first didBecomeActive"), 1u);
  EXPECT_EQ(host->runningBackgroundTasks(), 0u);
  EXPECT_FALSE(delegate->hasBackgroundTimer());
  advance(120s);  // the timer is gone
  EXPECT_EQ(count("first willEndBackground"), 0u);
}

TEST_F(KWAppDelegateTest, GracePeriodEndsAtOneHundredTwentySeconds) {
  delegate->applicationDidEnterBackground();
  advance(119s);
  EXPECT_EQ(count("first willEndBackground"), 0u);
  advance(1s);
  EXPECT_EQ(log.back(), "second willEndBackground");
  EXPECT_EQ(count("first willEndBackground"), 1u);
  EXPECT_EQ(host->runningBackgroundTasks(), 0u);
  delegate->applicationDidBecomeActive();
  EXPECT_EQ(count("first willEndBackground"), 1u);
}

TEST_F(KWAppDelegateTest, SuspendedAppEndsTheGracePeriodOnBecomingActiveAfterMoreThan120Seconds) {
  // Suspended: the wall clock moves, the timer never ran.
  delegate->applicationDidEnterBackground();
  clock().setWallTime(clock().now() + 120s);
  delegate->applicationDidBecomeActive();
  EXPECT_EQ(count("first willEndBackground"), 0u);  // exactly 120 s is short

  delegate->applicationDidEnterBackground();
  clock().setWallTime(clock().now() + 121s);
  delegate->applicationDidBecomeActive();
  EXPECT_EQ(count("first willEndBackground"), 1u);
  // willEndBackground comes before didBecomeActive.
  EXPECT_EQ(log.back(), "second didBecomeActive");
  EXPECT_EQ(host->runningBackgroundTasks(), 0u);
}

TEST_F(KWAppDelegateTest, SystemExpiryEndsTheGracePeriodOnce) {
  delegate->applicationDidEnterBackground();
  advance(30s);
  host->expireBackgroundTask(delegate->taskIdentifier());
  EXPECT_EQ(count("first willEndBackground"), 1u);
  EXPECT_EQ(host->runningBackgroundTasks(), 0u);
  advance(200s);
  delegate->applicationDidBecomeActive();
  EXPECT_EQ(count("first willEndBackground"), 1u);
}

// The running app: the platform's application object drives the delegate.
class KWPlatformApplicationHostTest : public KWAppDelegateTest {
 protected:
  void SetUp() override {
    KWAppDelegateTest::SetUp();
    platformHost = std::make_shared<KWPlatformApplicationHost>();
    delegate = std::make_shared<KWAppDelegate>(platformHost, [this]() -> KWClientStream& { return *hub; });
    platformHost->attach(delegate);
  }
  void TearDown() override {
    app().setDelegate({});
    app().reset();
    KWAppDelegateTest::TearDown();
  }
  static platform::ui::Application& app() { return platform::ui::Application::shared(); }
  std::shared_ptr<KWPlatformApplicationHost> platformHost;
};

TEST_F(KWPlatformApplicationHostTest, LaunchMakesTheKeyWindowOverTheScreen) {
  delegate->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
  ASSERT_TRUE(platformHost->window());
  EXPECT_TRUE(platformHost->window()->isKeyWindow());
  EXPECT_EQ(platformHost->window()->frame(), platform::ui::Screen::main().bounds());
}

TEST_F(KWPlatformApplicationHostTest, StateChangesReachTheBusesAndTheGracePeriodEndsAt120Seconds) {
  app().enterBackground();
  EXPECT_EQ(log, (std::vector<std::string>{"first willBecomeInactive", "second willBecomeInactive",
                                           "first didEnterBackground", "second didEnterBackground"}));
  EXPECT_EQ(app().runningBackgroundTaskCount(), 1u);
  advance(119s);
  EXPECT_EQ(count("first willEndBackground"), 0u);
  advance(1s);
  EXPECT_EQ(count("first willEndBackground"), 1u);
  EXPECT_EQ(app().runningBackgroundTaskCount(), 0u);
  log.clear();
  app().becomeActive();
  EXPECT_EQ(log, (std::vector<std::string>{"first willEnterForeground", "second willEnterForeground",
                                           "first didBecomeActive", "second didBecomeActive"}));
  // An opened URL goes to the listeners; the first that takes it ends the offer.
  log.clear();
  EXPECT_TRUE(app().handleIncomingURL("tolvan://home"));
  EXPECT_EQ(log, (std::vector<std::string>{"first openURL"}));
}

}  // namespace
}  // namespace tolvan
