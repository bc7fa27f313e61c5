/*
 * Runs the manager against a test hub with a navigator that writes each opened screen as a line of
 * text, so a test compares what a link opened, and in which order, with a list of lines. One
 * registered kind, "prize", stands for what a feature adds and is the kind that needs a user,
 * while the other kinds come from the folder itself. Login is played in two steps: the test puts a
 * user session on the hub, then calls the kept landing block by hand. All signals here answer
 * during the subscription, so the checks can follow directly.
 */
#include "deeplink/KWDeeplinkManager.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkFields.h"
#include "deeplink/KWDeeplinkNavigator.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/URL.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Records every navigation as one line; each signal sends one value when subscribed.
class RecordingNavigator : public KWDeeplinkNavigator {
 public:
  std::vector<std::string> log;
  // Holds the block of the latest login request; it stays empty until a guest is sent to log in.
  std::function<void()> landing;

  // The line is composed when the navigator is called but logged on subscription, so a signal that
  // is built and not subscribed leaves no trace. This is how the tests notice a navigation that
  // was made but not run. The request may be gone by then, which is why the text is captured by
  // value.
  UnitSignal record(std::string line) {
    return UnitSignal::create([this, line](const rx::Subscriber<rx::Unit>& s) {
      log.push_back(line);
      s.sendNext(rx::unit);
      s.sendCompleted();
      return rx::Disposable();
    });
  }
  UnitSignal navigateToRoute(const std::string& route, const nlohmann::json& params) override {
    return record(route + " " + params.dump());
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& u) override { return record("web " + u); }
  UnitSignal navigateToGameAssistURL(const std::string& u) override { return record("assist " + u); }
  UnitSignal navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& r) override {
    // The tab is written only when the request carries one, so a missing tab and a wrong one both
    // show in the log.
    return record("game " + std::to_string(r.gameID) + (r.tabKey ? " tab " + *r.tabKey : ""));
  }
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t c) override {
    return record("channel " + std::to_string(c));
  }
  UnitSignal navigateToTolvanTVWithChannelAlias(const std::string& a) override {
    return record("alias " + a);
  }
  UnitSignal navigateToTolvanLiveHome() override { return record("live home"); }
  UnitSignal navigateToTolvanLiveCategories() override { return record("live categories"); }
  UnitSignal navigateToTolvanLiveCategoryID(uint32_t c) override {
    return record("category " + std::to_string(c));
  }
  UnitSignal navigateToChatPath(const nlohmann::json& payload) override {
    return record("chat " + payload.dump());
  }
  UnitSignal presentLoginViewControllerForGuest() override { return record("guest login"); }
  // A second block replaces the first, which the test of two guest links relies on.
  void setCustomLandingBlock(std::function<void()> block) override { landing = std::move(block); }
};

// A kind as a feature registers it: "prize" links with a "box" number need a
// user and open the route "prize_screen"; the older "<scheme>://prize/<box>"
// opens it as well.
struct PrizeRequest : KWDeeplinkRouteRequest {
  // Sends this kind through the guest login; the tests of waiting requests depend on it.
  bool needsUserSession() const override { return true; }
  std::string className() const override { return "PrizeRequest"; }
  std::string route() const override { return "prize_screen"; }
  nlohmann::json routeParams() const override { return {{"box", box}}; }
  uint32_t box = 0;
};

class PrizeType : public KWDeeplinkType {
 public:
  std::string type() const override { return "prize"; }
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromParams(const nlohmann::json& params) const override {
    auto request = std::make_shared<PrizeRequest>();
    KWDeeplinkFields read(params);
    // A missing box leaves 0 and is accepted, while "x" spoils the parse and gives no request at
    // all.
    read.integer("box", request->box);
    return read.ok() ? request : nullptr;
  }
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromOldNativeURL(const platform::URL& url) const override {
    if (url.host() != "prize") return nullptr;
    auto request = std::make_shared<PrizeRequest>();
    // Drops the leading slash, so "/7" reads as "7". An empty path is tested first because
    // substr(1) on it would throw.
    const std::string path = url.path().empty() ? "" : url.path().substr(1);
    std::from_chars(path.data(), path.data() + path.size(), request->box);
    return request;
  }
};

class KWDeeplinkManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    // Registered in the same place that the manager's types() reads from, on the hub's ports, so
    // every link the manager reads can name this kind.
    KWDeeplinkTypes::of(hub->ports())->add(std::make_shared<PrizeType>());
    manager = KWManager::make<KWDeeplinkManager>(*hub);
    manager->setNavigator(navigator);
  }
  void signIn() { hub->setUpSessionWithUserID(42); }
  // Replaces the hub's session with a guest one, for which needsLogin is true whenever a request
  // needs a user.
  void asGuest() { hub->setSession(std::make_shared<KWSession>(KWSessionTypeGuest)); }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<RecordingNavigator> navigator = std::make_shared<RecordingNavigator>();
  std::shared_ptr<KWDeeplinkManager> manager;
};

// Lists every line that each link should log, in order, so an extra screen fails as surely as a
// missing one. The link with gameid=7, channel=55 and tabKey=live logs "game 7 tab live" and then
// "channel 55". With gameid=0 the game line is absent. For tarpo_home the tabKey is given but does
// not reach the game page, because that kind does not offer one.
TEST_F(KWDeeplinkManagerTest, EachNativeLinkReachesItsScreen) {
  signIn();
  struct Case {
    const char* url;
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      {"zub://deeplink?type=prize&box=7", {"prize_screen {\"box\":7}"}},
      {"zub://deeplink?type=prize", {"prize_screen {\"box\":0}"}},
      {"tolvan://deeplink?type=open_url&url=https%3A%2F%2Fa.example%2Fx", {"web https://a.example/x"}},
      {"tolvan://deeplink?type=hls&url=https%3A%2F%2Fs.example%2Fl.m3u8", {"web https://s.example/l.m3u8"}},
      {"tolvan://deeplink?type=assist&url=https%3A%2F%2Fhelp.example%2F", {"assist https://help.example/"}},
      {"zub://deeplink?type=game_detail&gameid=3", {"game 3"}},
      {"zub://deeplink?type=game_detail&gameid=3&url=https%3A%2F%2Fg.example%2F",
       {"game 3", "web https://g.example/"}},
      {"zub://deeplink?type=tarpo&gameid=7&channel=55&tabKey=live", {"game 7 tab live", "channel 55"}},
      {"zub://deeplink?type=tarpo&gameid=0&channel=55", {"channel 55"}},
      {"zub://deeplink?type=tarpo_alias&gameid=0&alias=star", {"alias star"}},
      {"zub://deeplink?type=tarpo_home&gameid=7&tabKey=x", {"game 7", "live home"}},
      {"zub://deeplink?type=tarpo_categories", {"live categories"}},
      {"zub://deeplink?type=tarpo_category&category_id=4", {"category 4"}},
      // A page link may lead on to the app's own deep link.
      {"zub://deeplink?type=open_url&url=tolvan%3A%2F%2Fdeeplink%3Ftype%3Dtarpo_home", {"live home"}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since the navigator is shared by the whole table.
    navigator->log.clear();
    EXPECT_TRUE(manager->handleNativeURL(c.url)) << c.url;
    EXPECT_EQ(navigator->log, c.screens) << c.url;
  }
}

TEST_F(KWDeeplinkManagerTest, LinksToOtherSchemesAreRefusedAndNothingOpens) {
  signIn();
  for (const char* url :
       {"zub://deeplink?type=open_url&url=file%3A%2F%2F%2Fetc%2Fpasswd",
        "zub://deeplink?type=hls&url=javascript%3Aalert(1)",
        "zub://deeplink?type=game_detail&gameid=3&url=otherapp%3A%2F%2Fpay",
        "zub://deeplink?type=assist&url=file%3A%2F%2F%2Ftmp%2Fx", "zub://deeplink?type=open_url",
        "zub://deeplink?type=forum&url=https%3A%2F%2Ff.example%2F"}) {
    navigator->log.clear();
    auto request =
        KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(url), manager->types());
    ASSERT_TRUE(request) << url;
    std::optional<platform::Error> error;
    // The signal is used here because it passes the error on, which handleRequest drops.
    auto sub = manager->signalByHandleRequest(request).subscribe([](bool) {},
                                                                 [&](const rx::Error& e) { error = e; });
    ASSERT_TRUE(error) << url;
    // Both a refused address and a missing one must end in this same error, as must the forum
    // link, which has no screen.
    EXPECT_EQ(error->code(), KWErrorUtility::wrongParamError().code()) << url;
    // The game page opens before its refused page; nothing else does.
    for (const auto& line : navigator->log) EXPECT_EQ(line.rfind("game", 0), 0u) << url << ": " << line;
    // Taking a request says nothing of its outcome: handleRequest reports true even for a link
    // that ends in an error.
    EXPECT_TRUE(manager->handleRequest(request)) << url;
  }
}

TEST_F(KWDeeplinkManagerTest, URLChecksTellValidLinksFromOthers) {
  EXPECT_TRUE(manager->isValidDeeplinkURL("tolvankw://deeplink?type=tarpo_home"));
  EXPECT_TRUE(manager->isValidDeeplinkURL("zub://deeplink?type=prize&box=2"));
  // Each refused link differs from a valid one in a single point: a box that is no number, a
  // scheme that is not the app's, a type in the wrong case, another host.
  EXPECT_FALSE(manager->isValidDeeplinkURL("zub://deeplink?type=prize&box=x"));
  EXPECT_FALSE(manager->isValidDeeplinkURL("https://deeplink?type=tarpo_home"));
  EXPECT_FALSE(manager->isValidDeeplinkURL("zub://deeplink?type=Tarpo_home"));
  EXPECT_FALSE(manager->isValidDeeplinkURL("zub://share?type=tarpo_home"));
  // Handling does not look at the scheme, only at the host.
  EXPECT_TRUE(manager->handleNativeURL("other://deeplink?type=tarpo_home"));
  EXPECT_FALSE(manager->handleNativeURL("zub://share?type=tarpo_home"));
  EXPECT_FALSE(manager->handleNativeURL("zub://deeplink?type=none"));
  EXPECT_FALSE(manager->handleRequest(nullptr));
}

TEST_F(KWDeeplinkManagerTest, AGuestLogsInFirstAndOnlyTheLastKeptRequestOpens) {
  asGuest();
  // Both links are taken and each asks for the login. The landing slot holds one block, so the
  // request for box 2 replaces the one for box 1.
  EXPECT_TRUE(manager->handleNativeURL("zub://deeplink?type=prize&box=1"));
  EXPECT_TRUE(manager->handleNativeURL("zub://deeplink?type=prize&box=2"));
  EXPECT_EQ(navigator->log, (std::vector<std::string>{"guest login", "guest login"}));
  ASSERT_TRUE(navigator->landing);
  // A link that needs no user opens at once.
  EXPECT_TRUE(manager->handleNativeURL("zub://deeplink?type=tarpo_home"));
  EXPECT_EQ(navigator->log.back(), "live home");
  navigator->log.clear();
  // The block itself does not look at the session; signing in first keeps the order of a real
  // launch.
  signIn();
  navigator->landing();
  EXPECT_EQ(navigator->log, (std::vector<std::string>{"prize_screen {\"box\":2}"}));
}

TEST_F(KWDeeplinkManagerTest, ChatLinksOpenTheirChatOnceAUserIsSignedIn) {
  // Refused in turn for a user id of 0, an unknown chat letter, a scheme that is not the app's,
  // and a payload type that is no chat.
  EXPECT_FALSE(manager->handleNativeURL("tolvan://chat/s/0"));
  EXPECT_FALSE(manager->handleNativeURL("tolvan://chat/x/1"));
  EXPECT_FALSE(manager->handleNativeURL("https://chat/s/1"));
  EXPECT_FALSE(manager->handleNativeURL(R"(tolvan://chat/{"type":"deeplink"})"));
  EXPECT_TRUE(manager->handleNativeURL("tolvan://chat/s/42"));
  // A single login line shows that the four refused links above did not ask for a login.
  EXPECT_EQ(navigator->log, (std::vector<std::string>{"guest login"}));
  signIn();
  navigator->landing();
  EXPECT_EQ(navigator->log.back(), R"(chat {"from_uid":42,"type":"p2p_message"})");
  // With a user signed in, the chat opens during the call and needs no landing.
  EXPECT_TRUE(manager->handleNativeURL("zub://chat/system_chat"));
  EXPECT_EQ(navigator->log.back(), R"(chat {"type":"system_message"})");
}

TEST_F(KWDeeplinkManagerTest, AnOpenedOlderNativeAddressOpensTheScreenOfItsKind) {
  signIn();
  struct Case {
    const char* url;
    bool taken;
    std::vector<std::string> screens;
  };
  const Case cases[] = {
      {"tolvan://prize/7", true, {"prize_screen {\"box\":7}"}},
      {"zub://prize", true, {"prize_screen {\"box\":0}"}},
      {"https://prize/7", false, {}},
      {"zub://other/7", false, {}},
      // The newer form still goes its own way.
      {"zub://deeplink?type=prize&box=8", true, {"prize_screen {\"box\":8}"}},
  };
  for (const Case& c : cases) {
    navigator->log.clear();
    EXPECT_EQ(manager->appLaunchHandleAppOpenURL(c.url), std::optional<bool>(c.taken)) << c.url;
    EXPECT_EQ(navigator->log, c.screens) << c.url;
  }
}

TEST_F(KWDeeplinkManagerTest, TheSignalOfAKeptRequestWaitsForTheLanding) {
  asGuest();
  auto request = KWDeeplinkRequest::requestFromParams({{"type", "prize"}, {"box", 5}}, manager->types());
  std::vector<bool> values;
  bool completed = false;
  // Subscribing is what brings up the login, so the log already has its line while no value has
  // arrived.
  auto sub = manager->signalByHandleRequest(request).subscribe([&](bool v) { values.push_back(v); }, {},
                                                               [&] { completed = true; });
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(navigator->log, (std::vector<std::string>{"guest login"}));
  signIn();
  navigator->landing();
  // The first true comes from the landing and the second after the navigation has completed; the
  // navigation's own value is not passed on, or there would be three.
  EXPECT_EQ(values, (std::vector<bool>{true, true}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(navigator->log.back(), "prize_screen {\"box\":5}");
}

TEST_F(KWDeeplinkManagerTest, AWebActivityOpensItsRequestOrThePageItself) {
  signIn();
  // Another activity type is declined before its page is looked at.
  EXPECT_FALSE(*manager->appLaunchHandleAppContinueUserActivity({"search", "https://a.example/", ""}));
  // The params value is percent-encoded JSON, {"type":"tarpo_home"}, and it wins over opening the
  // page itself.
  EXPECT_TRUE(*manager->appLaunchHandleAppContinueUserActivity(
      {kKWUserActivityTypeBrowsingWeb, "https://a.example/p?params=%7B%22type%22%3A%22tarpo_home%22%7D",
       ""}));
  EXPECT_EQ(navigator->log.back(), "live home");
  // An address without params falls back to a plain URL request, which opens the page on the web
  // screen.
  EXPECT_TRUE(*manager->appLaunchHandleAppContinueUserActivity(
      {kKWUserActivityTypeBrowsingWeb, "https://a.example/q", ""}));
  EXPECT_EQ(navigator->log.back(), "web https://a.example/q");
  // The added "#site" marks requests made by the lookup, so the last line proves that it was asked
  // and its answer used. An empty KWDeeplinkTypes is enough because open_url is a kind of the
  // folder, not a registered one.
  manager->setSiteParamsLookup([](const std::string& page) {
    return KWDeeplinkRequest::requestFromParams({{"type", "open_url"}}, page + "#site", KWDeeplinkTypes());
  });
  EXPECT_TRUE(*manager->appLaunchHandleAppContinueUserActivity(
      {kKWUserActivityTypeBrowsingWeb, "https://a.example/r", ""}));
  EXPECT_EQ(navigator->log.back(), "web https://a.example/r#site");
}

}  // namespace
}  // namespace tolvan
