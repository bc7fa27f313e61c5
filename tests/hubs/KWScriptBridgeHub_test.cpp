// The script bridge as the app assembles it: a signed-in account's hub
// answers page requests through the dispatcher its feature module made (the
// session, the deep-link manager and the page stores of the hub), and the
// per-user page store of one account is not another's.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

class KWScriptBridgeHubTest : public KWTwoAccountHubTest {
 protected:
  json ask(KWClientStream& hub, const json& request) {
    auto reply = std::make_shared<std::optional<std::string>>();
    hub.manager<KWDiscoverJSBridgeManager>()->handleData(request.dump(), nullptr, nullptr,
                                                         [reply](const std::string& text) { *reply = text; });
    EXPECT_TRUE(waitFor([&] { return reply->has_value(); }, std::chrono::seconds(20))) << request.dump();
    return reply->has_value() ? json::parse(**reply) : json();
  }
};

TEST_F(KWScriptBridgeHubTest, ASignedInAccountsPagesReachItsHub) {
  alice_ = logIn("alice");
  ASSERT_EQ(alice_->sessionType(), 1);
  ASSERT_TRUE(alice_->manager<KWDiscoverJSBridgeManager>());

  EXPECT_EQ(ask(*alice_, {{"type", "show_login"}})["error_type"], "error_params");
  EXPECT_EQ(ask(*alice_, {{"type", "compatibility_check"}, {"cmd", "cache_set"}})["compatible"], true);
  // An address that is no app address is refused (a feature's own older
  // address is launched in that feature's hub test).
  EXPECT_EQ(ask(*alice_, {{"type", "launch_native"}, {"zub_url", "https://luckydraw.test/3"}})["error_type"],
            "error_params");

  EXPECT_EQ(
      ask(*alice_,
          {{"type", "cache_set"}, {"key", "draft"}, {"user_specific", true}, {"value", "alice's"}})["status"],
      "success");
  EXPECT_EQ(ask(*alice_, {{"type", "cache_set"}, {"key", "news"}, {"value", {{"read", 3}}}})["status"],
            "success");
  EXPECT_EQ(ask(*alice_, {{"type", "cache_get"}, {"key", "draft"}, {"user_specific", true}})["value"],
            "alice's");

  bob_ = logIn("bob");
  auto bobsDraft = ask(*bob_, {{"type", "cache_get"}, {"key", "draft"}, {"user_specific", true}});
  EXPECT_EQ(bobsDraft["status"], "success");
  EXPECT_FALSE(bobsDraft.contains("value"));
  EXPECT_EQ(ask(*bob_, {{"type", "cache_get"}, {"key", "news"}})["value"], json({{"read", 3}}));
}

}  // namespace
}  // namespace tolvan::testing
