// The front end's records reach the devserver's collector through the
// framework's tracker, at the URL the front end builds from the configuration,
// also from a screen of the assembled app.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/KWOrtAnalyticsTracker.h"
#include "devserver/AnalyticsCollector.h"
#include "devserver/NetTestFixture.h"
#include "frameworks/analytics/OrtAnalytics.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWViewController.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

class KWOrtAnalyticsTrackerTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    platform::setStoredFileErrorHandler([](const platform::Error&) {});
    // The configured hosts point at this devserver, as `make run` points
    // them at its own: the collector is "https://127.0.0.1:<port>/report/".
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge(previous_->devserverOverlay(server().portsJson()));
    platform::Configuration::setCurrent(std::move(config));
  }
  void TearDown() override {
    KWThemeManager::setSharedInstance(nullptr);
    platform::Configuration::setCurrent(previous_);
    platform::setStoredFileErrorHandler(nullptr);
    NetTest::TearDown();
  }

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

class AnalyticsScreen : public KWViewController {
 public:
  std::optional<std::string> analyticsDescription() const override { return "assembly_screen"; }
};

struct AppearanceListener : KWNotifyListener {
  std::vector<platform::ui::ViewController*> appeared;
  void notifyViewControllerDidAppear(const std::shared_ptr<platform::ui::ViewController>& vc) override {
    appeared.push_back(vc.get());
  }
};

TEST_F(KWOrtAnalyticsTrackerTest, ViewsAndTapsReachTheCollectorFromTheServiceAndFromScreens) {
  KWAnalyticsContext context;
  context.currentUserID = [] { return uint64_t(501); };
  context.region = [] { return std::string("SG"); };
  context.portalGameID = [] { return uint32_t(0); };
  auto service = std::make_shared<KWAnalyticsService>(
      KWAnalyticsService::makeTracker("0123456789ABCDEF0123456789ABCDEF", KWOrtAnalyticsTracker::factory()),
      std::move(context));
  ASSERT_TRUE(service);
  auto tracker = OrtAnalytics::sharedInstance().tracker();
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->url(), KWAnalyticsService::settingsForDeviceToken("x").collectorURL);
  service->logViewWithDesc("home");
  service->logTapWithDesc("settings");
  tracker->sendLogData();
  tracker->waitUntilIdle();
  ASSERT_TRUE(runUntil([&] {
    return !server().requestLog().matching("POST", devserver::kAnalyticsReportPath).empty() &&
           !tracker->isSending();
  }));
  tracker->waitUntilIdle();
  const auto uploads = server().requestLog().matching("POST", devserver::kAnalyticsReportPath);
  ASSERT_FALSE(uploads.empty());
  const auto records = devserver::decodeAnalyticsBatch(uploads.front());
  ASSERT_TRUE(records);
  std::vector<std::string> commands;
  for (const auto& r : *records) {
    commands.push_back(r.at("cmd").get<std::string>());
    EXPECT_EQ(r.at("userid"), "501");
    EXPECT_EQ(r.at("country"), "SG");
  }
  EXPECT_NE(std::find(commands.begin(), commands.end(), "view"), commands.end());
  EXPECT_NE(std::find(commands.begin(), commands.end(), "tap"), commands.end());
  EXPECT_EQ(tracker->unsentCount(), 0);

  // A screen of the assembled app's window (which carries its hub's screen
  // context, as the UI manager attaches it): registered with the UI manager,
  // announced on the hub's bus, and its view record sent by the hub's
  // analytics through the same tracker (the framework keeps one per process,
  // so this test covers both paths).
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(tempDir() / "theme"));
  KWClientStream::Options options;
  options.analyticsTrackerFactory = KWOrtAnalyticsTracker::factory();
  auto hub = KWClientStream::create(std::move(options));
  ASSERT_EQ(OrtAnalytics::sharedInstance().tracker(), tracker);
  auto listener = std::make_shared<AppearanceListener>();
  hub->notify()->addDelegate(listener, rx::Scheduler::main());
  auto screen = KWViewController::make<AnalyticsScreen>();
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  kwAttachScreenContext(*window, hub->screenContext());
  window->makeKeyAndVisible();
  window->setRootViewController(screen);
  ASSERT_TRUE(runUntil([&] { return screen->hasViewAppeard() && !listener->appeared.empty(); }));
  EXPECT_EQ(listener->appeared, std::vector<platform::ui::ViewController*>{screen.get()});
  EXPECT_TRUE(hub->manager<KWUIManager>()->isViewControllerInStack(screen.get()));
  tracker->sendLogData();
  tracker->waitUntilIdle();
  auto screenViewed = [&] {
    for (const auto& upload : server().requestLog().matching("POST", devserver::kAnalyticsReportPath)) {
      const auto batch = devserver::decodeAnalyticsBatch(upload);
      if (!batch) continue;
      for (const auto& r : *batch) {
        if (r.at("cmd") == "view" && r.value("description", "") == "assembly_screen") return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(runUntil([&] { return screenViewed() && !tracker->isSending(); }));
  tracker->waitUntilIdle();
  hub->notify()->removeDelegate(listener.get());
  window->setRootViewController(nullptr);
}

}  // namespace
}  // namespace tolvan
