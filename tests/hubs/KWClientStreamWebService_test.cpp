// The hub's web service: made with the hub, on the bus for the logout, and
// the shared URL queue emptied whenever the session managers are re-created.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "webapi/KWURLConnection.h"
#include "webapi/KWWebService.h"
#include "webapi/RZURLConnection.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWClientStreamWebServiceTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    server().faults().set("*", "/webapi/slow", devserver::Fault::delayed(10min));
  }
  // A request of the shared queue the server holds; its answers are counted.
  void queueHeldRequest() {
    RZURLConnection::addSharedRequest(
        platform::net::URLRequest(http("/webapi/slow")),
        [this](const auto&, const auto&, const auto& error) { answers.push_back(error); });
  }
  std::vector<std::optional<platform::Error>> answers;
};

TEST_F(KWClientStreamWebServiceTest, EverySessionChangeAnswersTheSharedQueueWithTheCancellation) {
  auto hub = KWClientStream::create();
  ASSERT_TRUE(hub->webService());
  queueHeldRequest();
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/webapi/slow") == 1; }));
  queueHeldRequest();  // and one the server has not seen yet
  hub->setUpSessionWithUserID(7);
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& error : answers) EXPECT_TRUE(error && error->isCancelled());
  EXPECT_TRUE(RZURLConnection::sharedInstance()->pendingRequests().empty());

  queueHeldRequest();
  hub->launchAsGuest();
  hub->launchWithNoSession();  // nothing left to drop: answered once
  runUntilIdle();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers.back()->isCancelled());
}

TEST_F(KWClientStreamWebServiceTest, TheLogoutOnTheBusForgetsTheWaitingCallers) {
  auto hub = KWClientStream::create();
  hub->launchAsGuest();
  auto service = hub->webService();
  ASSERT_TRUE(hub->multicastDelegate().contains(service.get()));
  int calls = 0;
  auto url = *platform::URL::parse(http("/webapi/slow"));
  service->requestWithURL(url, "GET", nlohmann::json::object(), [&](const auto&, const auto&) { ++calls; });
  service->requestWithURL(url, "GET", nlohmann::json::object(), [&](const auto&, const auto&) { ++calls; });
  ASSERT_EQ(service->requestMapCount(), 1u);
  hub->manager<KWLoginManager>()->logoutGuest();  // didLogout arrives on a later turn
  runUntilIdle();
  EXPECT_EQ(service->requestMapCount(), 0u);
  // Without a session key from the login manager, the session parameters carry the app id alone.
  EXPECT_EQ(service->webRequestParamsWithCurrentSession().params(), (nlohmann::json{{"app_id", "10001"}}));
  service->urlConnection()->removeAllRequest();  // the leader still answers its own callers, once
  runUntilIdle();
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tolvan
