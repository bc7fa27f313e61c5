/*
 * Runs the connect manager against the devserver's connect service, with a clock the tests move by
 * hand. The fixture routes the configured https host to the local server and supplies a sign-on
 * hook that plants the cookie. One test walks the list through its age limits, its archive and the
 * fallback after a failed fetch; the other follows a connection request through refusal, failure
 * and success and checks what each leaves of the list. Both count requests at the server, because
 * a kept list and a fetched one look the same to the caller.
 */
#include "games/KWFBGameConnectManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/GameConnectService.h"
#include "games/KWGamesTestFixture.h"
#include "platform/net/HTTPCookieStorage.h"

namespace tolvan::testing {
namespace {

using namespace std::chrono_literals;

class KWFBGameConnectManagerTest : public KWGamesTest {
 protected:
  void SetUp() override {
    KWGamesTest::SetUp();
    // Merges into a copy, so the configuration object that was current until now stays unaltered.
    auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
    config->merge(
        {{"hosts", {{"live", {{"gameConnect", {{"scheme", "https"}, {"host", "pay.devserver.test"}}}}}}}});
    platform::Configuration::setCurrent(config);
    // The manager's addresses name port 443 of this host; the map leads them to the devserver's
    // https port on loopback.
    platform::net::hostMap().add("pay.devserver.test", 443, {"127.0.0.1", server().port("https")});
    service_ = devserver::GameConnectService::of(server());
    connect_ = makeConnect();
  }
  void TearDown() override {
    // The manager was built on the fixture's hub and its hook captures the fixture, so it goes
    // before the base class tears down.
    connect_.reset();
    // The cookie store is shared by the process: a sign-on cookie left here would still be there
    // for the next test.
    platform::net::HTTPCookieStorage::shared().removeAll();
    KWGamesTest::TearDown();
  }
  // The sign-on token sets the cookie the connect service reads.
  std::shared_ptr<KWFBGameConnectManager> makeConnect() {
    KWFBGameConnectManager::Hooks hooks;
    hooks.ssoToken = [this]() -> rx::Signal<std::string> {
      // Counted so that a test can tell how often a token was asked for.
      ++tokens_;
      platform::net::HTTPCookie cookie;
      cookie.name = "sso_key";
      cookie.value = "sso-1";
      // The leading dot lets the cookie reach the subdomain pay.devserver.test; being secure, it
      // travels over https only.
      cookie.domain = ".devserver.test";
      cookie.path = "/";
      cookie.secure = true;
      platform::net::HTTPCookieStorage::shared().setCookie(cookie);
      return rx::Signal<std::string>::just("sso-1");
    };
    return KWManager::make<KWFBGameConnectManager>(*hub_, std::move(hooks));
  }
  // A running total for the test, not the requests since the last call.
  size_t listRequests() { return requestsTo(devserver::GameConnectService::kListPath); }
  rx::testing::Recording<KWFBGameConnectList> listWithMode(int mode) {
    return wait(connect_->requestAppListWithMode(mode));
  }

  std::shared_ptr<devserver::GameConnectService> service_;
  std::shared_ptr<KWFBGameConnectManager> connect_;
  int tokens_ = 0;
};

TEST_F(KWFBGameConnectManagerTest, TheListIsKeptByModeAndSurvivesARestartWithItsAge) {
  auto first = listWithMode(1);
  ASSERT_FALSE(first.error) << first.error->describe();
  const auto& list = first.values.at(0);
  ASSERT_EQ(list.apps.size(), 3u);
  EXPECT_EQ(list.displayApps().size(), 2u);  // states 1 and 3
  ASSERT_EQ(list.canConnectApps().size(), 1u);
  EXPECT_EQ(list.canConnectApps()[0].appID, devserver::kDemoGameID);
  EXPECT_EQ(lastQuery(devserver::GameConnectService::kListPath)["version"], "0");
  EXPECT_EQ(tokens_, 1);

  // The waits add up until a fetch resets the age. 299 s is under the limit of 300; mode 0 fetches
  // and restarts the age; 300 s later mode 1 has reached its limit and fetches; 14,399 s still
  // passes in mode 2, and one more second makes 14,400 and the fourth request. An age equal to the
  // limit is thus already too old.
  const struct {
    std::chrono::seconds after;
    int mode;
    size_t requests;
  } steps[] = {
      {299s, 1, 1},    // within five minutes
      {0s, 0, 2},      // mode 0 always asks
      {300s, 1, 3},    // five minutes old: asked again
      {14399s, 2, 3},  // within four hours
      {1s, 2, 4},
  };
  for (const auto& s : steps) {
    advance(s.after);
    EXPECT_FALSE(listWithMode(s.mode).error);
    EXPECT_EQ(listRequests(), s.requests) << s.mode << " after " << s.after.count();
  }
  // A later launch reads the archived list with its age.
  runUntilIdle();
  // The new manager has no list in memory, so three apps without a fifth request can only come
  // from the archive.
  connect_ = makeConnect();
  advance(100s);
  EXPECT_EQ(listWithMode(1).values.at(0).apps.size(), 3u);
  EXPECT_EQ(listRequests(), 4u);
  // A failed fetch answers the kept list whatever its age.
  server().faults().set("GET", devserver::GameConnectService::kListPath, devserver::Fault::withStatus(500));
  // Mode 0 never accepts a kept list for its age, so an answer here is the fallback after the
  // failed fetch.
  advance(24h);
  auto fallback = listWithMode(0);
  ASSERT_FALSE(fallback.error);
  EXPECT_EQ(fallback.values.at(0).apps.size(), 3u);
  // Nothing kept: the failure.
  connect_->setList(std::nullopt);
  EXPECT_TRUE(listWithMode(0).error);
}

TEST_F(KWFBGameConnectManagerTest, ConnectingRefusesState2AndDropsTheListOnlyOnSuccess) {
  ASSERT_FALSE(listWithMode(1).error);
  // Puts a list in memory, so the checks below can see whether it is kept or dropped.
  auto refused = wait(connect_->requestConnectApp(devserver::kLiveAppGameID, 2));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code(), 1);
  EXPECT_EQ(requestsTo(devserver::GameConnectService::kCreatePath), 0u);

  // Applies to one create call: the same request succeeds when it is repeated below.
  service_->setNextCreateResult(5);
  auto failed = wait(connect_->requestConnectApp(devserver::kDemoGameID, 1));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->domain(), "com.quorvalen.server.gameconnect");
  EXPECT_EQ(failed.error->code(), 5);
  EXPECT_TRUE(connect_->list());

  auto done = wait(connect_->requestConnectApp(devserver::kDemoGameID, 1));
  ASSERT_FALSE(done.error) << done.error->describe();
  EXPECT_EQ(done.values.size(), 1u);
  EXPECT_FALSE(connect_->list());
  EXPECT_EQ(service_->state(devserver::kDemoGameID), 3u);
  // The next list asks again and shows the new state.
  auto after = listWithMode(1);
  // The demo game was the only app in state 1 and is now in state 3; a list kept from before would
  // still offer it.
  EXPECT_TRUE(after.values.at(0).canConnectApps().empty());

  auto auth = connect_->fbAuthRedirectURLForAppID(7);
  ASSERT_TRUE(auth);
  std::map<std::string, std::string> query;
  // Comparing the whole map also catches a parameter that should not be there, whatever the order
  // in the address.
  for (const auto& item : auth->queryItems()) query[item.name] = item.value.value_or("");
  EXPECT_EQ(auth->path(), "/oauth/login");
  EXPECT_EQ(query, (std::map<std::string, std::string>{{"all_platforms", "1"},
                                                       {"client_id", "7"},
                                                       {"redirect_uri", "zub://gameconnect"},
                                                       {"response_type", "code"}}));
  EXPECT_EQ(KWFBGameConnectManager::fbAuthNativeURL().absoluteString(), "zub://gameconnect");
}

}  // namespace
}  // namespace tolvan::testing
