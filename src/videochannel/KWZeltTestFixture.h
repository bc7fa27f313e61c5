#pragma once
// Test-only: the devserver's stand-ins for the video site's data API and the
// partner's REST service reached through configured hosts (plain http at
// "yt.devserver.test" and "partner.devserver.test"), the site's key in the
// configuration, and the manual clock at 2026-03-15 12:00 UTC.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "devserver/PartnerScheduleApi.h"
#include "devserver/VideoSiteApi.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"
#include "videochannel/KWZeltWebService.h"

namespace tolvan::testing {

using nlohmann::json;
using namespace std::chrono;

constexpr const char* kChannel = "UCchannel";

class KWZeltTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Kept before the replacement below so that TearDown can restore it for the tests that follow.
    previous_ = platform::Configuration::current();
    json hosts = {{"youtube", {{"scheme", "http"}, {"host", "yt.devserver.test"}}},
                  {"partnerSchedule", {{"scheme", "http"}, {"host", "partner.devserver.test"}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(json{
        {"hosts", {{"live", hosts}}}, {"keys", {{"youtubeApiKey", devserver::VideoSiteApi::kDefaultKey}}}}));
    // The addresses keep port 80, the http default, while connections go to whatever port the
    // server listens on.
    platform::net::hostMap().add("yt.devserver.test", 80, {"127.0.0.1", server().port("http")});
    platform::net::hostMap().add("partner.devserver.test", 80, {"127.0.0.1", server().port("http")});
    site_ = devserver::VideoSiteApi::of(server());
    partner_ = devserver::PartnerScheduleApi::of(server());
    ASSERT_TRUE(site_ && partner_);
    // 2026-03-15 12:00 UTC.
    clock().setWallTime(platform::WallTime(seconds(1773576000)));
  }
  void TearDown() override {
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // Settings are read on each call, so a test that changes the configuration must do so before
  // asking for a service.
  KWZeltWebService service(std::string zone = "UTC") const {
    return KWZeltWebService(KWZeltWebSettings::fromConfiguration(), std::move(zone));
  }
  // `count` videos of kChannel, v01 the oldest (views 100 * n).
  void addVideos(int count) {
    // For i = 3 this gives id v03, 08:00 UTC on 3 March and 300 views, so newest first and most
    // viewed first are the same order. The day is i itself, so counts above 31 give no real March
    // date.
    for (int i = 1; i <= count; ++i) {
      char id[8];
      std::snprintf(id, sizeof id, "v%02d", i);
      char day[32];
      std::snprintf(day, sizeof day, "2026-03-%02dT08:00:00Z", i);
      site_->addVideo(kChannel,
                      devserver::VideoSiteApi::makeVideo(id, std::string("Video ") + id, day, 100 * i));
    }
  }
  std::vector<devserver::HttpRequest> requests(const std::string& prefix) {
    std::vector<devserver::HttpRequest> out;
    for (auto& r : server().requestLog().requests())
      if (r.path.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
  }
  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal);
  }
  static std::vector<std::string> ids(const std::vector<KWZeltVideo>& videos) {
    std::vector<std::string> out;
    for (const auto& v : videos) out.push_back(v.videoID);
    return out;
  }

  std::shared_ptr<devserver::VideoSiteApi> site_;
  std::shared_ptr<devserver::PartnerScheduleApi> partner_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
