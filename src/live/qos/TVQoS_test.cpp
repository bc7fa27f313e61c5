// Stream-quality reports against the devserver's collector on the manual
// clock: the body's keys and types, the outcome code, what never leaves the
// app (keys, tokens, stream paths), one post per sample, failures shrugged
// off, and the cap on reports per minute.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "hub/testing/KWTestHub.h"
#include "live/qos/TVQoSManager.h"
#include "live/qos/TVQoSWebService.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {
namespace {

KWStreamQoSInfo sample(int64_t resolution, std::string network = "wifi") {
  KWStreamQoSInfo info;
  info.networkType = std::move(network);
  info.domain = "stream.live.tolvan.test";
  info.resolution = resolution;
  info.lag = 1200;
  info.startTime = 1767146400123;
  info.startDelay = 850;
  return info;
}

class TVQoSTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    nlohmann::json hosts = {{"liveQuality", {{"scheme", "https"}, {"host", "qos.devserver.test"}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(
        nlohmann::json{{"hosts", {{"live", hosts}, {"test", hosts}}}}));
    platform::net::hostMap().add("qos.devserver.test", 443, {"127.0.0.1", server().port("https")});
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<TVQoSManager>(*hub_);
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    runUntilIdle();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }
  size_t posts() { return server().requestLog().count("POST", "/speedapi/v1/events"); }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<TVQoSManager> manager_;
};

TEST_F(TVQoSTest, AReportHoldsOneEntryWithTextIdsAndNumberMeasuresAndTheOutcomeFromTheResolution) {
  struct Case {
    int64_t resolution;
    int64_t ret;
  };
  for (const auto& c : std::vector<Case>{{0, 500}, {-1, 500}, {720, 200}}) {
    manager_->addReport(1001, 42, sample(c.resolution));
    ASSERT_TRUE(runUntil([&] { return posts() > 0; }));
    auto body = server().requestLog().last("POST", "/speedapi/v1/events")->json();
    server().requestLog().clear();
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body["channelid"], "1001");
    EXPECT_EQ(body["userid"], "42");
    EXPECT_EQ(body["terminal_type"], "ios");
    EXPECT_EQ(body["network"], "wifi");
    EXPECT_EQ(body["version"], "2");
    ASSERT_EQ(body["data"].size(), 1u);
    const auto& entry = body["data"][0];
    EXPECT_EQ(entry["ts"], "1767146400123");
    EXPECT_EQ(entry["cmd"], "rtmp");
    EXPECT_EQ(entry["domain"], "stream.live.tolvan.test");
    EXPECT_TRUE(entry["resolution"].is_number_integer());
    EXPECT_EQ(entry["resolution"], c.resolution);
    EXPECT_EQ(entry["lag"], 1200);
    EXPECT_EQ(entry["start_delay"], 850);
    EXPECT_EQ(entry["ret"], c.ret) << c.resolution;
    advance(std::chrono::minutes(1));
  }
}

TEST_F(TVQoSTest, NoKeyTokenOrStreamPathLeavesTheAppAndTextsAreCapped) {
  auto info = sample(720, std::string(500, 'n'));
  info.domain = "https://viewer:secret@cdn.live.tolvan.test/hls/abc/index.m3u8?token=SECRET-TOKEN";
  manager_->addReport(1001, 42, info);
  ASSERT_TRUE(runUntil([&] { return posts() == 1; }));
  const auto request = *server().requestLog().last("POST", "/speedapi/v1/events");
  EXPECT_EQ(request.body.find("SECRET"), std::string::npos);
  EXPECT_EQ(request.body.find("secret"), std::string::npos);
  EXPECT_FALSE(request.header("Session-Key"));
  const auto body = request.json();
  EXPECT_EQ(body["data"][0]["domain"], "cdn.live.tolvan.test");
  EXPECT_EQ(body["network"].get<std::string>().size(), TVQoSManager::kMaxNetworkLength);
}

TEST_F(TVQoSTest, EverySampleIsOnePostAFailureDoesNotStopTheNextAndAMinuteCarriesAtMostTen) {
  manager_->addReport(1001, 42, sample(720, "fail"));  // refused by the collector
  manager_->addReport(1001, 42, sample(720));
  ASSERT_TRUE(runUntil([&] { return posts() == 2; }));
  for (int i = 0; i < 10; ++i) manager_->addReport(1001, 42, sample(360));
  ASSERT_TRUE(runUntil([&] { return posts() == 10; }));
  runUntilIdle();
  EXPECT_EQ(posts(), 10u);  // the eleventh and twelfth of this minute were dropped
  advance(std::chrono::seconds(61));
  manager_->addReport(1001, 42, sample(360));
  ASSERT_TRUE(runUntil([&] { return posts() == 11; }));
  // The endpoint follows the environment switch; both point at the collector here.
  EXPECT_EQ(manager_->webService()->reportURL()->absoluteString(),
            "https://qos.devserver.test/speedapi/v1/events");
}

}  // namespace
}  // namespace tolvan
