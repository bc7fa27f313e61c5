#pragma once
// Test-only: the in-process devserver's Forum V2 API reached through the
// deployment configuration's hosts: the test host over https
// ("forumv2-test.devserver.test") and the regional live hosts over plain http
// ("forumv2.region.<domain code>", mapped to the devserver), with the manual
// clock. User 7 has the session key "key-u7", user 8 "key-u8".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/ForumV2Api.h"
#include "devserver/NetTestFixture.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalProducer.h"

namespace tolvan::testing {

class ForumV2ApiTest : public devserver::testing::NetTest {
 protected:
  static constexpr uint64_t kForum = 12;

  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    nlohmann::json doc = {
        {"hosts",
         {{"test",
           {{"forumV2", {{"scheme", "https"}, {"host", "forumv2-test.devserver.test"}}},
            {"forumV2Web", {{"scheme", "http"}, {"host", "web.forumv2-test.devserver.test"}}}}},
          {"live",
           {{"forumV2", {{"scheme", "http"}, {"host", "forumv2.region.{region}"}}},
            {"forumV2Web", {{"scheme", "https"}, {"host", "web.forumv2.{region}"}}}}}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    auto& map = platform::net::hostMap();
    map.add("forumv2-test.devserver.test", 443, {"127.0.0.1", server().port("https")});
    for (const char* code : {"sg", "my", "tw", "vn", "in.th", "co.id", "ph"})
      map.add(std::string("forumv2.region.") + code, 80, {"127.0.0.1", server().port("http")});
    api_ = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(api_);
    api_->addSession("key-u7", 7);
    api_->addSession("key-u8", 8);
  }
  void TearDown() override {
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // Starts the producer and drives the main loop until it ends.
  template <class T>
  std::optional<platform::Result<T>> await(const rx::SignalProducer<T>& producer) {
    auto result = std::make_shared<std::optional<platform::Result<T>>>();
    auto ended = std::make_shared<bool>(false);
    auto run = producer.start({[result](const T& v) { *result = platform::Result<T>(v); },
                               [result, ended](const platform::Error& e) {
                                 *result = platform::Result<T>(e);
                                 *ended = true;
                               },
                               [ended] { *ended = true; }, [ended] { *ended = true; }});
    runUntil([ended] { return *ended; });
    return *result;
  }
  template <class T>
  T value(const rx::SignalProducer<T>& producer) {
    auto r = await(producer);
    EXPECT_TRUE(r && *r) << (r && !*r ? r->error().describe() : std::string("no value"));
    return r && *r ? **r : T{};
  }
  template <class T>
  platform::Error failure(const rx::SignalProducer<T>& producer) {
    auto r = await(producer);
    EXPECT_TRUE(r && !*r);
    return r && !*r ? r->error() : platform::Error();
  }

  // The requests the API received, in order.
  std::vector<devserver::HttpRequest> forumRequests() {
    std::vector<devserver::HttpRequest> out;
    for (auto& r : server().requestLog().requests())
      if (r.path.rfind("/api/forum/forums/", 0) == 0) out.push_back(r);
    return out;
  }

  std::shared_ptr<devserver::ForumV2Api> api_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
