// The front end's records reach the devserver's collector through the
// framework's tracker, at the URL the front end builds from the configuration.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/KWOrtAnalyticsTracker.h"
#include "devserver/AnalyticsCollector.h"
#include "frameworks/analytics/OrtAnalytics.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/NetTestFixture.h"

namespace tolvan {
namespace {

class KWOrtAnalyticsTrackerTest : public platform::net::testing::NetTest {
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
    KWAnalyticsService::resetSharedInstance();
    platform::Configuration::setCurrent(previous_);
    platform::setStoredFileErrorHandler(nullptr);
    NetTest::TearDown();
  }

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

TEST_F(KWOrtAnalyticsTrackerTest, ViewsAndTapsReachTheCollector) {
  KWAnalyticsContext context;
  context.currentUserID = [] { return uint64_t(501); };
  context.region = [] { return std::string("SG"); };
  context.portalGameID = [] { return uint32_t(0); };
  auto service = KWAnalyticsService::initializeSharedInstanceWithDeviceToken(
      "0123456789ABCDEF0123456789ABCDEF", KWOrtAnalyticsTracker::factory(), std::move(context));
  ASSERT_TRUE(service);
  auto tracker = OrtAnalytics::sharedInstance().tracker();
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->url(), KWAnalyticsService::settingsForDeviceToken("x").collectorURL);
  service->logViewWithDesc("home");
  service->logTapWithDesc("settings");
  tracker->sendLogData();
  tracker->waitUntilIdle();
  ASSERT_TRUE(runUntil([&] {
    return !server().requestLog().matching("POST", devserver::kAnalyticsReportPath).empty() && !tracker->isSending();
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
}

}  // namespace
}  // namespace tolvan
