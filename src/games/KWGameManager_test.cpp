#include "games/KWGameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/GameCatalog.h"
#include "devserver/LuckyDrawService.h"
#include "games/KWAppCallService.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/NetTestFixture.h"
#include "rx/SignalTesting.h"
#include "webapi/KWTestWebServiceSession.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

class KWGameManagerTest : public platform::net::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge(
        {{"hosts", {{"live", {{"appInfo", {{"scheme", "https"}, {"host", "appinfo.devserver.test"}}}}}}}});
    platform::Configuration::setCurrent(config);
    platform::net::hostMap().add("appinfo.devserver.test", 443, {"127.0.0.1", server().port("https")});
    hub_ = KWTestHub::create();
    KWTestHub::install(*hub_, &KWClientStream::webService,
                       std::make_shared<KWWebService>(std::make_shared<testing::KWTestWebServiceSession>()));
    hub_->setSession(std::make_shared<KWSessionUser>(10001));
    games_ = KWManager::make<KWGameManager>(*hub_);
    catalog_ = devserver::GameCatalog::of(server());
  }
  void TearDown() override {
    games_.reset();
    hub_.reset();
    runUntilIdle();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }
  rx::testing::Recording<KWGameManager::GamePtr> fetch(uint32_t id, bool force = false) {
    return rx::testing::wait(games_->updatedGameObjectForGameID(id, force), std::chrono::seconds(20));
  }
  size_t detailRequests() {
    size_t n = 0;
    for (const auto& r : server().requestLog().requests()) n += r.path == "/api/app/detail";
    return n;
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWGameManager> games_;
  std::shared_ptr<devserver::GameCatalog> catalog_;
};

TEST_F(KWGameManagerTest, ARecordIsServedFromMemoryForFiveMinutesThenFetchedAgain) {
  auto first = fetch(devserver::kDemoGameID);
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  const auto& game = *first.values[0];
  EXPECT_EQ(game.name, "Puzzle Night");
  EXPECT_EQ(game.clientType, 1);
  EXPECT_EQ(game.urlScheme(), "puzzlenight");
  auto request = server().requestLog().last("GET", "/api/app/detail");
  ASSERT_TRUE(request);
  auto query = request->queryParams();
  EXPECT_EQ(query["app_id"], "7");
  EXPECT_EQ(query["country"], hub_->region());
  EXPECT_EQ(query["version"], "0");

  advance(std::chrono::seconds(300));
  EXPECT_FALSE(fetch(devserver::kDemoGameID).error);
  EXPECT_EQ(detailRequests(), 1u);
  advance(std::chrono::seconds(1));
  catalog_->setGame(
      devserver::GameCatalog::gameRecord(devserver::kDemoGameID, "Puzzle Night 2", "puzzlenight"));
  auto renewed = fetch(devserver::kDemoGameID);
  EXPECT_EQ(detailRequests(), 2u);
  ASSERT_EQ(renewed.values.size(), 1u);
  EXPECT_EQ(renewed.values[0]->name, "Puzzle Night 2");
}

TEST_F(KWGameManagerTest, AFailedRefreshAnswersTheStoredRecordAndAnIncompleteOneIsRefused) {
  ASSERT_FALSE(fetch(devserver::kDemoGameID).error);
  catalog_->removeGame(devserver::kDemoGameID);
  auto stale = fetch(devserver::kDemoGameID, true);
  ASSERT_EQ(stale.values.size(), 1u);
  EXPECT_EQ(stale.values[0]->name, "Puzzle Night");
  // Not stored and not served: the error.
  EXPECT_TRUE(fetch(4242).error);
  auto incomplete = devserver::GameCatalog::gameRecord(31, "No flag", "noflag");
  incomplete.erase("recommended");
  catalog_->setGame(incomplete);
  auto refused = fetch(31);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code(), 999);
  auto nameless = devserver::GameCatalog::gameRecord(32, "", "nameless");
  catalog_->setGame(nameless);
  EXPECT_TRUE(fetch(32).error);
}

// The web session of a signed-in user: the key the app service knows.
struct KWGamesKeySession : KWWebServiceSession {
  std::optional<std::string> sessionKey() const override { return "games-key"; }
  void clearSessionKey() override {}
  bool imServerUseTest() const override { return false; }
};

TEST_F(KWGameManagerTest, TheUsersGamesAreKeptFiveMinutesAndFetchedOnceForEveryCaller) {
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  config->merge(
      {{"hosts", {{"live", {{"appService", {{"scheme", "https"}, {"host", "api.devserver.test"}}}}}}}});
  platform::Configuration::setCurrent(config);
  KWTestHub::install(*hub_, &KWClientStream::webService,
                     std::make_shared<KWWebService>(std::make_shared<KWGamesKeySession>()));
  auto service = devserver::LuckyDrawService::of(server());
  service->addSessionKey("games-key", 10001);
  auto recentRequests = [this] {
    size_t n = 0;
    for (const auto& r : server().requestLog().requests())
      n += r.path == devserver::LuckyDrawService::kRecentGamesPath;
    return n;
  };
  auto first = rx::testing::Recorder(games_->updatedUserGameIDArrForceUpdate(false));
  auto second = rx::testing::Recorder(games_->updatedUserGameIDArrForceUpdate(false));
  platform::RunLoop::main().runUntil([&] { return first->terminated() && second->terminated(); },
                                     std::chrono::seconds(20));
  ASSERT_FALSE(first->error) << first->error->describe();
  EXPECT_EQ(first->values.at(0), (std::vector<int64_t>{0, 7}));
  EXPECT_EQ(second->values.at(0), (std::vector<int64_t>{0, 7}));
  EXPECT_EQ(recentRequests(), 1u);
  EXPECT_EQ(server()
                .requestLog()
                .last("GET", devserver::LuckyDrawService::kRecentGamesPath)
                ->queryParams()["session_key"],
            "games-key");

  service->setRecentGames(10001, {8, -3});
  advance(std::chrono::seconds(300));
  EXPECT_EQ(rx::testing::wait(games_->updatedUserGameIDArrForceUpdate(false)).values.at(0),
            (std::vector<int64_t>{0, 7}));
  EXPECT_EQ(recentRequests(), 1u);
  // Forced, or older than five minutes: asked again; an id out of range is left out.
  EXPECT_EQ(rx::testing::wait(games_->updatedUserGameIDArrForceUpdate(true)).values.at(0),
            (std::vector<int64_t>{8}));
  advance(std::chrono::seconds(301));
  service->setRecentGames(10001, {7});
  EXPECT_EQ(rx::testing::wait(games_->updatedUserGameIDArrForceUpdate(false)).values.at(0),
            (std::vector<int64_t>{7}));
  EXPECT_EQ(recentRequests(), 3u);
}

TEST(KWAppCallServiceTest, OnlyABareSchemeIsCalledBack) {
  const std::pair<const char*, bool> cases[] = {
      {"puzzlenight", true},      {"puzzle-night.v2", true}, {"", false},
      {"puzzlenight://x", false}, {"evil/path", false},      {"1game", false},
      {"game?result=1", false}};
  for (const auto& [scheme, ok] : cases) {
    auto url = KWAppCallService::urlForApp(scheme, "share", {{"result", "1"}}, 10000);
    EXPECT_EQ(url.has_value(), ok) << scheme;
    if (url) EXPECT_EQ(*url, std::string(scheme) + "://share?result=1&version=10000");
  }
}

}  // namespace
}  // namespace tolvan
