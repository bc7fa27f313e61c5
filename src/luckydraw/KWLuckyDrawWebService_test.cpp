/*
 * Runs the lucky-draw requests against a development server and checks both ends: the values or
 * errors that reach the caller, and the method, host and parameters in the server's request log.
 * Most tests go through the manager; some call the web service directly, with a key of their own
 * or for its host lookup. The server can be told how to treat the next request, so the order of
 * arranging, requesting and checking matters. Counters of issued and cleared keys show whether an
 * error made the client drop its session.
 */
#include "luckydraw/KWLuckyDrawWebService.h"

#include <gtest/gtest.h>

#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/KWLuckyDrawReply.h"
#include "luckydraw/KWLuckyDrawTestFixture.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

// Adds a lookup in the request log and a web service whose key is fixed, for cases the manager's
// own key handling would hide.
class KWLuckyDrawWebServiceTest : public KWLuckyDrawTest {
 protected:
  // Gives the newest request of that method and path, so it has to be read before a later request
  // to the same path replaces it.
  std::optional<devserver::HttpRequest> last(const std::string& method, const std::string& path) {
    return server().requestLog().last(method, path);
  }
  // The session answers with the same key each time, an empty one included. Its clear function
  // does nothing, so a refusal here leaves the fixture's key and counters alone.
  KWLuckyDrawWebService webServiceWithKey(std::string key) {
    KWLuckyDrawSession session;
    session.requestSessionKeyIfNeeded = [key] { return rx::Signal<std::string>::just(key); };
    session.clearSessionKey = [] {};
    session.currentUserID = [] { return kLuckyDrawUser; };
    session.useTestServers = [] { return false; };
    return KWLuckyDrawWebService(hub_->webService(), session);
  }
};

TEST_F(KWLuckyDrawWebServiceTest, TheConfigurationIsAskedWithRegionUserAndKeyAndMapsEveryGame) {
  auto answer = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
  ASSERT_FALSE(answer.error) << answer.error->describe();
  ASSERT_EQ(answer.values.size(), 1u);
  ASSERT_TRUE(answer.values[0]);
  const auto& item = *answer.values[0];
  auto request = last("GET", devserver::LuckyDrawService::kConfigPath);
  ASSERT_TRUE(request);
  // No entry is specific to SG, so this host comes from the shared entry with its placeholder
  // filled by "sg".
  EXPECT_EQ(request->header("Host").value_or(""), "luckydraw-sg.devserver.test");
  auto query = request->queryParams();
  EXPECT_EQ(query["region"], "SG");
  EXPECT_EQ(query["tid"], "1000");
  EXPECT_EQ(query["sk"], "ld-key-1");
  // The game's ID belongs to the role-info request; the configuration covers all games at once.
  EXPECT_FALSE(query.count("app_id"));

  ASSERT_EQ(item.gameSetting.size(), 4u);
  const auto& portal = item.gameSetting[0];
  // Zero is a real game ID here, not a sign of a missing one.
  EXPECT_EQ(portal.gameID, 0);
  EXPECT_TRUE(portal.hasMultiServer);
  const auto& puzzle = item.gameSetting[1];
  EXPECT_EQ(puzzle.code, "puzzlenight");
  EXPECT_EQ(puzzle.gameID, 7);
  EXPECT_EQ(puzzle.name, "Puzzle Night");
  EXPECT_EQ(puzzle.versionStr, "3");  // a number in the answer
  ASSERT_EQ(puzzle.prizeCategoryConfig.size(), 6u);
  EXPECT_EQ(puzzle.prizeCategoryConfig[0].catID, 701);
  EXPECT_EQ(puzzle.prizeCategoryConfig[0].bgColorHex, "#F5A623");
  // The colour text arrives with or without "#" and in short or long form, so code that reads it
  // has to accept each of these.
  EXPECT_EQ(puzzle.prizeCategoryConfig[3].bgColorHex, "FC0");
  EXPECT_EQ(puzzle.prizeCategoryConfig[0].iconURL, server().httpsBaseURL() + "/zub/luckydraw/701.png");
  EXPECT_TRUE(item.gameSetting[2].isMobileGame);
  EXPECT_TRUE(item.gameSetting[2].hasMultiServer);
  EXPECT_TRUE(item.gameSetting[3].spinFilter);
  EXPECT_FALSE(item.coolDown);  // never spun
  ASSERT_TRUE(item.serverTime);
  // Exact equality works only while the test clock stands still between the server's answer and
  // this check.
  EXPECT_EQ(*item.serverTime, clock().now());
}

TEST_F(KWLuckyDrawWebServiceTest, ASpinPostsItsFormAndAnOldVersionIsRefused) {
  // Without a waiting time the spins of this test can follow each other directly, and the expiry
  // checked below equals the server time.
  service_->setCooldownSeconds(0);
  KWLuckyDrawGameObject puzzle;
  puzzle.code = "puzzlenight";
  puzzle.versionStr = "3";
  auto spin = wait(manager_->requestDoLuckyDrawForGame(puzzle, std::nullopt));
  ASSERT_FALSE(spin.error) << spin.error->describe();
  ASSERT_TRUE(spin.values.at(0) && spin.values[0]->history);
  auto request = last("POST", devserver::LuckyDrawService::kConfigPath);
  ASSERT_TRUE(request);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // lets a charset follow.
  EXPECT_EQ(request->header("Content-Type").value_or("").rfind("application/x-www-form-urlencoded", 0), 0u);
  // Everything, the key included, travels in the body of a spin and not in its URL.
  EXPECT_TRUE(request->queryParams().empty());
  auto form = request->formParams();
  EXPECT_EQ(form["region"], "SG");
  EXPECT_EQ(form["game"], "puzzlenight");
  EXPECT_EQ(form["version"], "3");
  EXPECT_EQ(form["tid"], "1000");
  EXPECT_EQ(form["sk"], "ld-key-1");
  EXPECT_FALSE(form.count("server_id") || form.count("role_id"));
  const auto& won = *spin.values[0];
  EXPECT_EQ(*won.coolDown, *won.serverTime);
  // Compares the prize shown to the user with the draw the host recorded, so the two cannot drift
  // apart.
  EXPECT_EQ(service_->history(kLuckyDrawUser, "SG").at(0)["prize_cat_id"], won.history->prizeCatID);

  // The portal's game runs on servers: both ids go with the spin.
  KWLuckyDrawGameObject portal;
  portal.code = "tolvan";
  portal.versionStr = "1";
  // The first number is the server's ID and the second the role's; the names are for display and
  // are not sent.
  KWLuckyDrawServerObject server{102, "Europe 2", 5002, "Starweaver"};
  EXPECT_FALSE(wait(manager_->requestDoLuckyDrawForGame(portal, server)).error);
  form = last("POST", devserver::LuckyDrawService::kConfigPath)->formParams();
  EXPECT_EQ(form["server_id"], "102");
  EXPECT_EQ(form["role_id"], "5002");

  // Game 7 is "puzzlenight". Its version moves to 4 while the local object still says "3", so the
  // next spin is refused as outdated.
  service_->setGameVersion(7, 4);
  auto old = wait(manager_->requestDoLuckyDrawForGame(puzzle, std::nullopt));
  ASSERT_TRUE(old.error);
  EXPECT_TRUE(luckydraw_isGameVersionError(*old.error));
  // A version error is neither code 10 nor 11, so the session has to survive it.
  EXPECT_EQ(keyClears_, 0);
}

TEST_F(KWLuckyDrawWebServiceTest, TheErrorTableOfTheHost) {
  struct Case {
    json error;
    int64_t code;
    bool clearsKey;
  };
  // Obtains a key up front. Otherwise the first case would count that issue as its own and the
  // differences below would be off by one.
  ASSERT_FALSE(wait(manager_->requestLuckyDrawHistoryForRegion("SG")).error);
  // A whole number counts in any notation: 10, "10" and 12.0 keep their value. A word, a fraction
  // such as 12.5 and a number too large for 64 bits such as 1e300 become code 0, which is still an
  // error but leaves the key alone.
  const Case cases[] = {{10, 10, true},           {11, 11, true},    {"10", 10, true}, {25, 25, false},
                        {"error_busy", 0, false}, {12.0, 12, false}, {12.5, 0, false}, {1e300, 0, false}};
  for (const auto& c : cases) {
    // The counters run on through the whole loop, so each case compares with its own starting
    // values.
    const int clearsBefore = keyClears_;
    const int issuedBefore = keysIssued_;
    // Affects one request only, which lets the follow-up request of the same case succeed.
    service_->failNextRequest(c.error);
    auto answer = wait(manager_->requestLuckyDrawHistoryForRegion("SG"));
    ASSERT_TRUE(answer.error) << c.error;
    EXPECT_TRUE(isLuckyDrawErrorOfCode(*answer.error, c.code)) << c.error << " " << answer.error->describe();
    EXPECT_EQ(keyClears_ - clearsBefore, c.clearsKey ? 1 : 0) << c.error;
    // The next request obtains a new key first when the old one was cleared.
    EXPECT_FALSE(wait(manager_->requestLuckyDrawHistoryForRegion("SG")).error);
    // Counted after the follow-up request, because a cleared key is replaced only when it is next
    // needed: code 10 gives a difference of 1, code 25 gives 0.
    EXPECT_EQ(keysIssued_ - issuedBefore, c.clearsKey ? 1 : 0) << c.error;
  }
  // A key the host does not know is refused like an expired one.
  key_ = "stolen";
  auto refused = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isLuckyDrawErrorOfCode(*refused.error, 10));
  // The refusal has emptied the stored key, so the bad one is not sent again.
  EXPECT_FALSE(key_);
}

TEST_F(KWLuckyDrawWebServiceTest, NullErrorsEmptyObjectsAndWronglyTypedMembers) {
  // A null "error" is removed before the check: the result counts.
  service_->answerNextRequest({{"error", nullptr}, {"result", {{"history", json::array()}}}});
  auto nullError = wait(manager_->requestLuckyDrawHistoryForRegion("SG"));
  ASSERT_FALSE(nullError.error);
  ASSERT_TRUE(nullError.values.at(0));
  EXPECT_TRUE(nullError.values[0]->histories.empty());

  // An object without "result" is a success: exactly one value arrives, it is null, and the signal
  // completes. Callers have to test the pointer as well as the error.
  service_->answerNextRequest(json::object());
  auto empty = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
  ASSERT_FALSE(empty.error);
  ASSERT_EQ(empty.values.size(), 1u);
  EXPECT_FALSE(empty.values[0]);
  EXPECT_TRUE(empty.completed);

  // With "result" present there is an item, even if it has no settings; the list is then empty
  // rather than the item null.
  service_->answerNextRequest({{"result", {{"server_time", 5}}}});
  auto noSettings = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
  ASSERT_TRUE(noSettings.values.at(0));
  EXPECT_TRUE(noSettings.values[0]->gameSetting.empty());

  // Four wrong shapes: settings as an object instead of a list, categories as an object instead of
  // a list, a time given as a list, and a reply that is itself a list. Each fails the whole
  // request instead of giving a partly filled item.
  for (const json& broken : {json{{"result", {{"settings", {{"code", "x"}}}}}},
                             json{{"result", {{"settings", json::array({{{"prize_cats", {{"id", 1}}}}})}}}},
                             json{{"result", {{"server_time", json::array()}}}}, json::array({1, 2})}) {
    service_->answerNextRequest(broken);
    auto wrong = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
    ASSERT_TRUE(wrong.error) << broken;
    // The error belongs to the client's domain, since the host reported nothing wrong; the
    // lucky-draw codes are kept for its own errors.
    EXPECT_TRUE(wrong.error->is(kKWClientErrorDomain, KWErrorUtility::wrongResultError().code())) << broken;
  }
  // Dates as texts, a text that is no number counting as 0.
  service_->answerNextRequest({{"result", {{"server_time", "1773576000"}, {"cooldown_expiry", "soon"}}}});
  auto texts = wait(manager_->requestLuckyDrawConfigForRegion("SG"));
  ASSERT_TRUE(texts.values.at(0));
  EXPECT_EQ(*texts.values[0]->serverTime, platform::WallTime(std::chrono::seconds(1773576000)));
  // The default value is the clock's zero point, so an unreadable expiry is present but long past,
  // unlike a missing one.
  EXPECT_EQ(*texts.values[0]->coolDown, platform::WallTime{});
}

TEST_F(KWLuckyDrawWebServiceTest, EachRegionHasItsHostAndOnlyHttpsHostsAreUsed) {
  const std::pair<const char*, const char*> hosts[] = {{"TW", "https://luckydraw-tw.devserver.test"},
                                                       {"PH", "https://luckydraw-ph.devserver.test"},
                                                       {"SG", "https://luckydraw-sg.devserver.test"},
                                                       {"TH", "https://luckydraw-th.devserver.test"}};
  // TW and PH have entries of their own, while SG and TH share one entry and differ only by the
  // code put into its host.
  for (const auto& [region, host] : hosts)
    EXPECT_EQ(KWLuckyDrawWebService::luckyDrawServerURLForCurrentEnv(region, false).value_or(""), host);
  // On the test servers TW loses its own entry and gets the same host as SG.
  for (const char* region : {"TW", "SG"})
    EXPECT_EQ(KWLuckyDrawWebService::luckyDrawServerURLForCurrentEnv(region, true).value_or(""),
              "https://luckydraw-test.devserver.test");
  // The empty text, "S", "S/G" and "SGP" fail on length; "s." has the right length but a character
  // that is no letter.
  for (const char* region : {"", "S", "S/G", "SGP", "s."})
    EXPECT_FALSE(KWLuckyDrawWebService::luckyDrawServerURLForCurrentEnv(region, false)) << region;

  // The requests reach the region's host; with the testers' switch, the test host.
  EXPECT_FALSE(wait(manager_->requestLuckyDrawHistoryForRegion("TW")).error);
  EXPECT_EQ(last("GET", devserver::LuckyDrawService::kHistoryPath)->header("Host").value_or(""),
            "luckydraw-tw.devserver.test");
  // The switch is shared by the whole process, so it is set back below before the live hosts are
  // used again.
  KWInternalSettings::sharedInstance().setImServerUseTest(true);
  EXPECT_FALSE(wait(manager_->requestLuckyDrawHistoryForRegion("TW")).error);
  EXPECT_EQ(last("GET", devserver::LuckyDrawService::kHistoryPath)->header("Host").value_or(""),
            "luckydraw-test.devserver.test");
  KWInternalSettings::sharedInstance().setImServerUseTest(false);

  // A plain-http host is never used: every request fails before sending.
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  // Only the scheme of the shared live entry changes and its host stays, so the refusal can come
  // from nothing but the scheme. The change is made on a copy, which then becomes the current
  // configuration.
  config->merge({{"hosts", {{"live", {{"luckyDraw", {{"scheme", "http"}}}}}}}});
  platform::Configuration::setCurrent(config);
  const size_t before = server().requestLog().requests().size();
  KWLuckyDrawGameObject puzzle;
  puzzle.code = "puzzlenight";
  // All three requests have ended before the first check, since the list is built before the loop
  // begins.
  for (auto error : {wait(manager_->requestLuckyDrawConfigForRegion("SG")).error,
                     wait(manager_->requestDoLuckyDrawForGame(puzzle, std::nullopt)).error,
                     wait(manager_->requestLuckyDrawHistoryForRegion("SG")).error}) {
    ASSERT_TRUE(error);
    EXPECT_TRUE(isLuckyDrawErrorOfCode(*error, kKWLuckyDrawErrorUnsupportedRegion));
  }
  // An unchanged count shows that the error came from the client itself and not from a host that
  // was asked.
  EXPECT_EQ(server().requestLog().requests().size(), before);
}

TEST_F(KWLuckyDrawWebServiceTest, AnEmptyKeySendsNoSkAndIdenticalSpinsShareOneCall) {
  auto empty = webServiceWithKey("");
  // The host refuses a request without a key.
  auto refused = wait(empty.requestLuckyDrawHistoryForRegion("SG"));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isLuckyDrawErrorOfCode(*refused.error, 10));
  // An empty key is left out of the query altogether, not sent as an "sk" without a value.
  EXPECT_FALSE(last("GET", devserver::LuckyDrawService::kHistoryPath)->queryParams().count("sk"));

  auto web = webServiceWithKey("ld-key-shared");
  // The host has to know this key as well, or both spins would be refused as in the first half.
  service_->addSessionKey("ld-key-shared", kLuckyDrawUser);
  // Both spins are set up before the loop runs, so the second is asked for while the first is
  // still open.
  auto first = rx::testing::Recorder(web.requestDoLuckyDrawForRegion("SG", "starracers", "2", std::nullopt));
  auto second = rx::testing::Recorder(web.requestDoLuckyDrawForRegion("SG", "starracers", "2", std::nullopt));
  platform::RunLoop::main().runUntil([&] { return first->terminated() && second->terminated(); }, 20s);
  ASSERT_FALSE(first->error);
  ASSERT_FALSE(second->error);
  // One POST serves both callers: a doubled request costs the user one draw, and both see the same
  // prize.
  EXPECT_EQ(spinRequests(), 1u);
  EXPECT_EQ(first->values.at(0)->history->prizeCatID, second->values.at(0)->history->prizeCatID);
}

TEST_F(KWLuckyDrawWebServiceTest, TheServersOfAGame) {
  KWLuckyDrawGameObject portal;
  portal.gameID = 0;
  auto servers = wait(manager_->requestFetchServersForGame(portal));
  ASSERT_FALSE(servers.error) << servers.error->describe();
  ASSERT_TRUE(servers.values.at(0));
  ASSERT_EQ(servers.values[0]->size(), 2u);
  EXPECT_EQ((*servers.values[0])[0].displayName(), "Asia 1 - Moonblade");
  EXPECT_EQ((*servers.values[0])[1].appServerID, 102u);
  auto query = last("GET", devserver::LuckyDrawService::kRoleInfoPath)->queryParams();
  EXPECT_EQ(query["session_key"], "ld-key-1");
  // Game 0 is sent as "0" and not dropped as if it were unset.
  EXPECT_EQ(query["app_id"], "0");

  KWLuckyDrawGameObject puzzle;
  puzzle.gameID = 7;
  // A game without servers succeeds with an empty optional, which callers have to tell apart from
  // a failure.
  auto none = wait(manager_->requestFetchServersForGame(puzzle));
  ASSERT_FALSE(none.error);
  EXPECT_FALSE(none.values.at(0));
  // Star Racers, a portal's game: two racers on one server, one on another.
  KWLuckyDrawGameObject racers;
  racers.gameID = 8;
  auto three = wait(manager_->requestFetchServersForGame(racers));
  ASSERT_FALSE(three.error);
  ASSERT_TRUE(three.values.at(0));
  // Entries are counted by role, not by server: two racers on one server give two entries.
  ASSERT_EQ(three.values[0]->size(), 3u);
  EXPECT_EQ((*three.values[0])[1].displayName(), "Grand Prix 1 - Nova");

  // Not over plain http: the key would travel in the clear.
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  // Changes the app service's scheme alone; the role request looks up its host separately from the
  // lucky-draw hosts.
  config->merge({{"hosts", {{"live", {{"appService", {{"scheme", "http"}}}}}}}});
  platform::Configuration::setCurrent(config);
  const size_t before = server().requestLog().requests().size();
  EXPECT_TRUE(wait(manager_->requestFetchServersForGame(portal)).error);
  EXPECT_EQ(server().requestLog().requests().size(), before);

  // Without names the two IDs stand in, so the label has both halves: server 77 and role 9001 give
  // "77 - 9001".
  KWLuckyDrawServerObject nameless{77, std::nullopt, 9001, std::nullopt};
  EXPECT_EQ(nameless.displayName(), "77 - 9001");
  // The first entry lacks a role and the second is no object. Neither makes a server, and a list
  // with nothing left counts as none rather than as an error.
  auto entries = KWLuckyDrawReply::decodeServers({{"roles", {{{"app_server_id", 1}}, "not an entry"}}});
  ASSERT_TRUE(entries.ok());
  EXPECT_FALSE(entries->has_value());
  // An error is reported even though a valid list stands beside it, and it carries the lucky-draw
  // domain, so code 11 clears the key here too.
  auto refused = KWLuckyDrawReply::decodeServers({{"error", 11}, {"roles", json::array()}});
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(isLuckyDrawErrorOfCode(refused.error(), 11));
}

}  // namespace
}  // namespace tolvan::testing
