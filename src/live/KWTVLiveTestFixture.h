#pragma once
// Test-only: the in-process devserver's live web API and live chat reached
// through the deployment configuration's hosts ("live.devserver.test" over
// https, the chat at "chat.devserver.test":19600 over wss), the manual clock
// and manual reachability (Wi-Fi), and a live manager on a hub without other
// managers. The live app key "live-key-42" belongs to user 42.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/LiveApi.h"
#include "devserver/NetTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "live/KWTVManager.h"
#include "live/KWTVManagerServicesTestSupport.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/Reachability.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class KWTVLiveTest : public devserver::testing::NetTest {
 protected:
  static constexpr const char* kKey = "live-key-42";

  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    nlohmann::json hosts = {
        {"liveWeb", {{"scheme", "https"}, {"host", "live.devserver.test"}}},
        {"liveChat", {{"scheme", "wss"}, {"host", "chat.devserver.test"}, {"port", 19600}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(
        nlohmann::json{{"hosts", {{"live", hosts}, {"test", hosts}}},
                       {"live", {{"streamDomains", {"devserver.test", "localhost", "127.0.0.1"}}}}}));
    auto& map = platform::net::hostMap();
    map.add("live.devserver.test", 443, {"127.0.0.1", server().port("https")});
    map.add("chat.devserver.test", 19600, {"127.0.0.1", server().port("https")});
    reachability_ = std::make_shared<platform::net::ManualReachability>();
    platform::net::Reachability::setShared(reachability_);
    api_ = devserver::LiveApi::of(server());
    ASSERT_TRUE(api_);
    api_->addSession(kKey, 42);
    api_->seedDemo(42);
    hub_ = KWTestHub::create();
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    runUntilIdle();
    platform::net::Reachability::setShared(nullptr);
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // A manager whose session key is `key` (none: the key cannot be had).
  std::shared_ptr<KWTVManager> makeManager(std::optional<std::string> key = std::string(kKey)) {
    auto services = std::make_shared<KWTVTestManagerServices>(key, "0123456789abcdef0123456789abcdef");
    services->testServers = &useTestServers_;
    manager_ = KWManager::make<KWTVManager>(*hub_, std::move(services));
    return manager_;
  }
  void signIn(uint64_t uid = 42) { hub_->setSession(std::make_shared<KWSessionUser>(uid)); }
  void asGuest() { hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest)); }

  // Subscribes and drives the main loop until the signal ends. The real-time
  // guard is the tests' common one for devserver round trips: a loaded
  // machine answers within it, a lost reply still fails the test.
  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, platform::testing::kTestWaitLimit);
  }
  template <class T>
  T value(const rx::Signal<T>& signal) {
    auto r = wait(signal);
    EXPECT_FALSE(r.error) << r.error->describe();
    EXPECT_FALSE(r.values.empty());
    return r.values.empty() ? T{} : r.values.back();
  }
  template <class T>
  platform::Error failure(const rx::Signal<T>& signal) {
    auto r = wait(signal);
    EXPECT_TRUE(r.error);
    return r.error.value_or(platform::Error());
  }

  // The live API's requests, in order.
  std::vector<devserver::HttpRequest> liveRequests(const std::string& operation = {}) {
    std::vector<devserver::HttpRequest> out;
    for (auto& r : server().requestLog().requests())
      if (r.path.rfind("/api/" + operation, 0) == 0 && r.path.rfind("/api/forum/", 0) != 0) out.push_back(r);
    return out;
  }

  bool useTestServers_ = false;
  std::shared_ptr<platform::net::ManualReachability> reachability_;
  std::shared_ptr<devserver::LiveApi> api_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWTVManager> manager_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
