/*
 * Drives a game manager against a development server and a clock that moves only when a test
 * advances it. The tests check the values and errors a signal delivers, and also how many requests
 * each server path received and with what query, because a stored answer and a fetched one can
 * look the same. Server replies are staged before the call that should meet them, and time is
 * advanced just up to or just past a freshness limit. Making the managers anew stands for a later
 * session that has only the files to read.
 */
#include "games/KWGameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/KWAppCallService.h"
#include "games/KWGameWebService.h"
#include "games/KWGamesTestFixture.h"
#include "hub/KWManagerErrors.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using IDs = std::vector<uint32_t>;

class KWGameManagerTest : public KWGamesTest {
 protected:
  // Runs the signal to its end and returns everything it delivered, so a test can check a value
  // and an error from the same call.
  rx::testing::Recording<KWGameManager::GamePtr> fetch(uint32_t id, bool force = false) {
    return wait(games_->updatedGameObjectForGameID(id, force));
  }
  rx::testing::Recording<IDs> catalogue(bool force = false) {
    return wait(games_->updatedGameIDArrForceUpdate(force));
  }
  // Keeps the order of the records, as the tests compare the order of an answer and not just its
  // members.
  IDs liteIDs(const std::vector<KWGameLiteObject>& games) {
    IDs ids;
    for (const auto& g : games) ids.push_back(g.gameID);
    return ids;
  }
};

TEST_F(KWGameManagerTest, AFullRecordIsServedForFiveMinutesThenAskedAgainWithTheGameLocale) {
  auto first = fetch(devserver::kDemoGameID);
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0]->name, "Puzzle Night");
  auto query = lastQuery(devserver::GameCatalog::kDetailPath);
  EXPECT_EQ(query["app_id"], "7");
  EXPECT_EQ(query["country"], "SG");
  EXPECT_EQ(query["locale"], "en");
  EXPECT_EQ(query["version"], "0");
  EXPECT_EQ(query["platform"], "1");
  // The full record is not bound to a user, so its request carries no session key.
  EXPECT_EQ(query.count("session_key"), 0u);

  advance(300s);
  EXPECT_FALSE(fetch(devserver::kDemoGameID).error);
  // The limit is inclusive: at an age of exactly 300 s the stored record still answers, and one
  // second more leads to the second request.
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kDetailPath), 1u);
  advance(1s);
  // The new name on the server tells a fetched record from a stored one.
  catalog_->setGame(
      devserver::GameCatalog::gameRecord(devserver::kDemoGameID, "Puzzle Night 2", "puzzlenight"));
  auto renewed = fetch(devserver::kDemoGameID);
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kDetailPath), 2u);
  ASSERT_EQ(renewed.values.size(), 1u);
  // The stored record itself took the reply.
  EXPECT_EQ(renewed.values[0], first.values[0]);
  // A pointer handed out before the refresh shows the new name as well. A caller that keeps one
  // has a live record and not a snapshot, although it is const to that caller.
  EXPECT_EQ(first.values[0]->name, "Puzzle Night 2");
  // A clock set back an hour: the stamp lies in the future, so it is asked again.
  clock().setWallTime(clock().now() - 1h);
  EXPECT_FALSE(fetch(devserver::kDemoGameID).error);
  // The stamp is now about an hour ahead of the clock. Its age of roughly -3600 s would pass a
  // plain check for at most 300 s, so the third request shows that negative ages are treated
  // apart.
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kDetailPath), 3u);
  // Read back from the file by the managers of a later session.
  runUntilIdle();
  makeManagers();
  // The new managers have nothing in memory and this call sends no request. The shipped record is
  // named "Puzzle Night", so the name with the 2 must come from the stored file.
  ASSERT_TRUE(games_->gameObjectForGameID(devserver::kDemoGameID));
  EXPECT_EQ(games_->gameObjectForGameID(devserver::kDemoGameID)->name, "Puzzle Night 2");
}

TEST_F(KWGameManagerTest, RefusedRepliesFailWithTheirErrorsAndAFailedRefreshAnswersTheStoredRecord) {
  ASSERT_FALSE(fetch(devserver::kDemoGameID).error);
  catalog_->answerNextRequest(devserver::GameCatalog::kDetailPath, {{"status", 1}, {"error", "error_down"}});
  // Forced, because the record was stored a moment ago and would otherwise be served without
  // meeting the staged refusal.
  auto stale = fetch(devserver::kDemoGameID, true);
  ASSERT_EQ(stale.values.size(), 1u);
  EXPECT_EQ(stale.values[0]->name, "Puzzle Night");

  auto incomplete = devserver::GameCatalog::gameRecord(31, "No flag", "noflag");
  incomplete.erase("recommended");
  catalog_->setGame(incomplete);
  const struct {
    uint32_t id;
    const char* domain;
    int64_t code;
  } cases[] = {
      {31, "com.quorvalen.server", 999},              // a required key missing
      {4242, "com.quorvalen.server", 99},             // the service does not know it
      {0, "com.tolvan.quorvalen.client.manager", 1},  // no game: no request
  };
  // Nothing is held for these ids, so no stored record can stand in and the error reaches the
  // caller. The domain tells a refused reply from a call that the manager turned down itself.
  for (const auto& c : cases) {
    auto refused = fetch(c.id);
    ASSERT_TRUE(refused.error) << c.id;
    EXPECT_EQ(refused.error->domain(), c.domain) << c.id;
    EXPECT_EQ(refused.error->code(), c.code) << c.id;
  }
}

TEST_F(KWGameManagerTest, TheCatalogueComesFromTheShippedFileThenFromTheService) {
  // A first launch: the shipped SG catalogue (7, 8), then the service's (7, 8, 10042).
  auto first = catalogue();
  ASSERT_FALSE(first.error) << first.error->describe();
  // One call delivers two values here, so a subscriber must be ready to replace the first list
  // with the second.
  ASSERT_EQ(first.values.size(), 2u);
  EXPECT_EQ(first.values[0], (IDs{7, 8}));
  EXPECT_EQ(first.values[1], (IDs{7, 8, 10042}));
  EXPECT_EQ(lastQuery(devserver::GameCatalog::kAllPath)["country"], "SG");
  EXPECT_EQ(games_->gameIDArr(), (IDs{7, 8, 10042}));
  EXPECT_TRUE(games_->isGameInList(10042));
  // Fresh for five minutes; a sixth asks again.
  advance(300s);
  // Once a catalogue is stored the signal delivers a single value; the shipped ids come first only
  // when there was none.
  EXPECT_EQ(catalogue().values, (std::vector<IDs>{{7, 8, 10042}}));
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kAllPath), 1u);
  advance(1s);
  catalog_->answerNextRequest(devserver::GameCatalog::kAllPath, {{"status", 1}, {"error", "error_down"}});
  // A failure answers the catalogue held when it was asked.
  EXPECT_EQ(catalogue().values, (std::vector<IDs>{{7, 8, 10042}}));
  // The ids alone would look like an answer from the store, so the count shows that the service
  // was really asked and refused.
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kAllPath), 2u);
}

// Each region a person can choose ships its catalogue: a first launch there
// has a first game, with the record its portal takes its title from.
TEST_F(KWGameManagerTest, EveryRegionShipsTheCatalogueOfItsFirstLaunch) {
  for (const char* region : {"SG", "MY", "TW", "TH", "VN", "ID", "PH"}) {
    SCOPED_TRACE(region);
    // Records and catalogue are kept per country, so one region's ids cannot answer for the next.
    // No request is made in this loop, and the record of game 7 must come with the shipped
    // catalogue.
    hub_->manuallySetRegion(region);
    const auto ids = games_->gameIDArr();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 7u);
    auto first = games_->gameObjectForGameID(ids.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Puzzle Night");
  }
}

TEST_F(KWGameManagerTest, AFailedFirstCatalogueAnswersTheShippedIdsThenTheEmptyOnesHeldAtTheCall) {
  catalog_->answerNextRequest(devserver::GameCatalog::kAllPath, {{"status", 1}, {"error", "error_down"}});
  auto first = catalogue();
  // The answer to a failure is the list as it stood when the call was made. Nothing was stored
  // then, so the last value is empty even though 7 and 8 have just been delivered and stored.
  EXPECT_EQ(first.values, (std::vector<IDs>{{7, 8}, {}}));
  // The shipped file's records are stored, stamped with the build date.
  ASSERT_TRUE(games_->gameObjectForGameID(8));
  EXPECT_EQ(games_->gameObjectForGameID(8)->name, "Star Racers");
}

TEST_F(KWGameManagerTest, CatalogueRepliesOfTheWrongShapeFailWith999AndSkipOrMergeTheirEntries) {
  auto entry = [](uint32_t id, const char* name) {
    return devserver::GameCatalog::gameRecord(id, name, "g");
  };
  json lacking = entry(9, "Lacking");
  lacking.erase("recommended");
  json nameless = entry(9, "");
  // A case without a code expects success, and only then are its ids compared.
  const struct {
    const char* what;
    json apps;
    std::optional<int64_t> code;
    IDs ids;
  } cases[] = {
      {"an entry without a required key", {entry(7, "A"), lacking}, 999, {}},
      {"apps not an array", json("x"), 999, {}},
      {"an entry that is no object", {entry(7, "A"), 5}, 999, {}},
      {"an empty name", json::array({nameless}), 1, {}},
      {"an id 0 is skipped", {entry(0, "Zero"), entry(8, "B")}, std::nullopt, {8}},
      {"the same game twice is listed once",
       {entry(7, "A"), entry(8, "B"), entry(7, "A")},
       std::nullopt,
       {7, 8}},
  };
  for (const auto& c : cases) {
    catalog_->answerNextRequest(devserver::GameCatalog::kAllPath, {{"status", 0}, {"apps", c.apps}});
    // The web service is asked directly because the manager would answer a failed refresh with the
    // list it holds and so hide the error code. The last callback names the country of the
    // request, so the reply still counts as current.
    auto reply = KWGameWebService::requestGameList(
        hub_->webService(), false, "en", "SG",
        [this](uint32_t id) {
          // The manager's stores hold their records as non-const; the cast gives that access back,
          // so a reply can be merged into the very object the manager holds.
          return std::const_pointer_cast<KWGameObject>(games_->gameObjectForGameID(id));
        },
        [] { return std::string("SG"); });
    auto result = wait(reply);
    if (c.code) {
      ASSERT_TRUE(result.error) << c.what;
      EXPECT_EQ(result.error->code(), *c.code) << c.what;
    } else {
      ASSERT_EQ(result.values.size(), 1u) << c.what;
      EXPECT_EQ(result.values[0].first.gameIDs, c.ids) << c.what;
      // Records and ids stay equal in number: the entries 7, 8, 7 give two of each, and the
      // skipped id 0 leaves neither.
      EXPECT_EQ(result.values[0].second.size(), c.ids.size()) << c.what;
    }
  }
}

TEST_F(KWGameManagerTest, ARegionSwitchWhileTheCatalogueIsAskedFailsItAndKeepsTheOldRegionsList) {
  ASSERT_FALSE(catalogue().error);
  // One second past the limit, so the unforced call below has to send a request.
  advance(301s);
  server().faults().set("GET", devserver::GameCatalog::kAllPath, devserver::Fault::delayed(2s));
  // Recorded without waiting for the end, since the region must change while the request is still
  // open.
  auto run = rx::testing::Recorder(games_->updatedGameIDArrForceUpdate(false));
  // The request is logged as it comes in, and its answer is held a moment
  // later: the clock moves only once the answer waits on it.
  ASSERT_TRUE(runUntil([&] {
    return requestsTo(devserver::GameCatalog::kAllPath) == 2 && server().faults().heldAnswers() == 1;
  }));
  hub_->manuallySetRegion("TH");
  // Moves past the two seconds of delay, so the answer for SG arrives while TH is current.
  advance(3s);
  runUntil([&] { return run->terminated(); });
  ASSERT_TRUE(run->error);
  // A reply for a country that is no longer current ends in an error and is not covered by the
  // held list, unlike a refusal by the service.
  EXPECT_EQ(run->error->code(), 2);
  hub_->manuallySetRegion("SG");
  EXPECT_EQ(games_->gameIDArr(), (IDs{7, 8, 10042}));
}

TEST_F(KWGameManagerTest, ShortRecordsServeFreshOnesFetchTheRestAndStandInStaleOnes) {
  // 2 fresh, 1 stale, 3 unknown: the service returns only 3.
  KWGameLiteObject one, two;
  one.gameID = 1;
  one.name = "One";
  two.gameID = 2;
  two.name = "Two";
  games_->updatedGameLiteObjectArr({one});
  // Ages the first record to 86401 s, one second over the limit, before the second is stored with
  // an age of zero.
  advance(86401s);
  games_->updatedGameLiteObjectArr({two});
  catalog_->setGame(devserver::GameCatalog::gameRecord(3, "Three", "three"));
  // With game 1 gone from the service, only its stale record can fill the answer.
  catalog_->removeGame(1);
  auto result = wait(games_->updatedGameLiteObjectArrForGameIDs({1, 2, 3}, false));
  ASSERT_FALSE(result.error) << result.error->describe();
  // The answer does not follow the order asked: 1, 2, 3 comes back as 2, 3, 1, so callers must
  // match records by id.
  EXPECT_EQ(liteIDs(result.values.at(0)), (IDs{2, 3, 1}));
  // Only the ids without a fresh record are sent, here the stale 1 and the unknown 3.
  EXPECT_EQ(lastQuery(devserver::GameCatalog::kLitePath)["app_ids"], "1,3");
  // A day old is fresh; an id without a stand-in fails the request.
  advance(86400s);
  EXPECT_EQ(liteIDs(wait(games_->updatedGameLiteObjectArrForGameIDs({3}, false)).values.at(0)), (IDs{3}));
  EXPECT_EQ(requestsTo(devserver::GameCatalog::kLitePath), 1u);
  auto missing = wait(games_->updatedGameLiteObjectArrForGameIDs({4242}, false));
  ASSERT_TRUE(missing.error);
  // The same unknown id fails with 99 when its full record is asked for, so the two calls cannot
  // share one check on the code.
  EXPECT_EQ(missing.error->code(), 1);
}

TEST_F(KWGameManagerTest, TheUsersGamesAndScoresAreFetchedWithTheSessionKeyAndKeptPerUser) {
  auto first = rx::testing::Recorder(games_->updatedUserGameIDArrForceUpdate(false));
  // Subscribed before the loop runs, so both calls are open together and share the single request
  // counted below.
  auto second = rx::testing::Recorder(games_->updatedUserGameIDArrForceUpdate(false));
  runUntil([&] { return first->terminated() && second->terminated(); });
  ASSERT_FALSE(first->error) << first->error->describe();
  EXPECT_EQ(first->values.at(0), (std::vector<int64_t>{8, 7}));
  EXPECT_EQ(second->values.at(0), (std::vector<int64_t>{8, 7}));
  EXPECT_EQ(requestsTo(devserver::LuckyDrawService::kRecentGamesPath), 1u);
  EXPECT_EQ(lastQuery(devserver::LuckyDrawService::kRecentGamesPath)["session_key"], kGamesTestKey);
  EXPECT_EQ(lastQuery(devserver::LuckyDrawService::kRecentGamesPath).count("app_id"), 0u);
  // Fetching the recent games also leaves their short records in the store, ready to be read
  // without a request.
  ASSERT_TRUE(games_->gameLiteObjectForGameID(8));
  EXPECT_EQ(games_->gameLiteObjectForGameID(8)->name, "Star Racers");

  recentGamesHost_->setRecentGames(kGamesTestUser, {7});
  advance(300s);
  // At exactly 300 s the old list still answers although the server's has changed; the forced call
  // after it fetches the new one whatever the age.
  EXPECT_EQ(wait(games_->updatedUserGameIDArrForceUpdate(false)).values.at(0), (std::vector<int64_t>{8, 7}));
  EXPECT_EQ(wait(games_->updatedUserGameIDArrForceUpdate(true)).values.at(0), (std::vector<int64_t>{7}));

  auto scores = wait(games_->updatedUserGameRankArrForGameID(devserver::kDemoGameID));
  ASSERT_FALSE(scores.error) << scores.error->describe();
  ASSERT_EQ(scores.values.at(0).size(), 2u);
  EXPECT_EQ(scores.values[0][0].nickname, "Aino");
  EXPECT_EQ(scores.values[0][1].nickname, "Chidi");
  EXPECT_EQ(lastQuery(devserver::LuckyDrawService::kFriendsScoresPath)["app_id"], "7");
  // Kept in the user's files for the next session.
  runUntilIdle();
  makeManagers();
  EXPECT_EQ(games_->userGameRankArrForGameID(devserver::kDemoGameID)->size(), 2u);
  EXPECT_EQ(games_->userGameIDArr(), (IDs{7}));
}

TEST_F(KWGameManagerTest, AGameOpensOnlyThroughABareCustomScheme) {
  const struct {
    const char* scheme;
    bool opens;
  } cases[] = {{"puzzlenight://", true}, {"puzzle-night.v2://", true},
               {"http://", false},       {"https://evil", false},
               {"javascript:", false},   {"file://", false},
               {"data:", false},         {"zub://", false},
               {"Tolvan://", false},     {"", false}};
  // Hyphens, dots and digits are allowed within a custom scheme, and the refused ones fail with or
  // without slashes after the colon.
  for (const auto& c : cases) {
    KWGameObject game;
    game.scheme = c.scheme;
    auto url = KWGameManager::gameURL(game, "request", {{"platform", 1}});
    EXPECT_EQ(url.has_value(), c.opens) << c.scheme;
  }
  KWGameObject game;
  game.scheme = "puzzlenight://";
  // The domain takes the host's place and the parameters are form-encoded, so the space in "a b"
  // becomes a plus.
  EXPECT_EQ(KWGameManager::gameURL(game, "request", {{"open_id", "a b"}}),
            "puzzlenight://request?open_id=a+b");
  // Without a domain or parameters the scheme stands alone, with no question mark left at its end.
  EXPECT_EQ(KWGameManager::gameURL(game, "", json::object()), "puzzlenight://");
  // Not installed, with a store id: the App Store page; a game of another client type: nothing.
  ASSERT_FALSE(fetch(devserver::kDemoGameID).error);
  games_->openGameWithGameID(devserver::kDemoGameID);
  games_->openGameWithGameID(devserver::kLiveAppGameID);
  EXPECT_EQ(appStorePages_, (std::vector<std::string>{"900007"}));
  games_->redirectWithAppMessage(4242, std::nullopt, std::nullopt, std::nullopt);
  // No record is held for 4242, so the redirect adds no App Store page to the one already shown.
  EXPECT_EQ(appStorePages_.size(), 1u);
}

TEST_F(KWGameManagerTest, TheGameLocaleFollowsTheLanguage) {
  EXPECT_EQ(KWGameManager::gameLocaleForLanguage("fr"), "en");
  // Indonesian takes the older language code "in" in the game locale, so the language cannot be
  // passed on unchanged.
  EXPECT_EQ(KWGameManager::gameLocaleForLanguage("id"), "in_ID");
  EXPECT_EQ(KWGameManager::gameLocaleForLanguage("zh-Hant"), "zh_TW");
  EXPECT_EQ(KWGameManager::gameLocaleForLanguage(std::nullopt), "en");
}

TEST(KWAppCallServiceTest, OnlyABareSchemeIsCalledBack) {
  // The scheme is given here without "://", unlike the one in a game record, and a text that
  // already carries a path or query is refused. A leading digit is refused too, since a URL scheme
  // must begin with a letter.
  const std::pair<const char*, bool> cases[] = {
      {"puzzlenight", true},      {"puzzle-night.v2", true}, {"", false},
      {"puzzlenight://x", false}, {"evil/path", false},      {"1game", false},
      {"game?result=1", false}};
  for (const auto& [scheme, ok] : cases) {
    auto url = KWAppCallService::urlForApp(scheme, "share", {{"result", "1"}}, 10000);
    EXPECT_EQ(url.has_value(), ok) << scheme;
    // The version is added after the caller's own parameters, so "result" comes first and 10000
    // last.
    if (url) EXPECT_EQ(*url, std::string(scheme) + "://share?result=1&version=10000");
  }
  // No app answers the scheme here: it is offered for installing.
  EXPECT_FALSE(KWAppCallService::isAppInstalledWithScheme("puzzlenight://"));
  EXPECT_FALSE(KWAppCallService::openOrInstallStringForScheme("puzzlenight://").empty());
}

}  // namespace
}  // namespace tolvan::testing
