/*
 * Drives native modules through their invoke methods, with hooks replaced by lambdas that record
 * what reached the app, and checks both the answer and the side effects. Events take a longer
 * path: a subject fires, the module sends through the bridge, and the fixture's bundle logs a text
 * that lands in events_. Events and view work may finish after the call returns, so the tests wait
 * with waitForEvents or runUntil, and often call runUntilIdle afterwards to let a surplus one show
 * up. Locals captured by reference are declared before the module that uses them, so they outlive
 * it.
 */
#include <gtest/gtest.h>

#include "platform/script/ScriptUIManager.h"
#include "platform/ui/ScrollView.h"
#include "rx/Subject.h"
#include "scriptui/modules/KWRCTCommentManager.h"
#include "scriptui/modules/KWRCTGameManager.h"
#include "scriptui/modules/KWRCTHomepageManager.h"
#include "scriptui/modules/KWRCTJSBridgeManager.h"
#include "scriptui/modules/KWRCTLiveManager.h"
#include "scriptui/modules/KWRCTModuleTestFixture.h"
#include "scriptui/modules/KWRCTNavigationManager.h"
#include "scriptui/modules/KWRCTOpenURLManager.h"
#include "scriptui/modules/KWRCTPreloadManager.h"
#include "scriptui/modules/KWRCTPullToRefreshManager.h"
#include "scriptui/modules/KWRCTRedDotManager.h"
#include "scriptui/modules/KWRCTWebService.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST_F(KWRCTModuleTest, OpenURLOpensWebPagesAndTheAppsSchemesOnly) {
  std::vector<std::string> web;
  std::vector<std::string> app;
  KWRCTOpenURLManager::Hooks hooks;
  hooks.openWebPage = [&](const std::string& url) { web.push_back(url); };
  hooks.openAppURL = [&](const std::string& url) { app.push_back(url); };
  // The constructor takes the hooks by value, so hooks must be filled before this line. The
  // lambdas still write to the vectors above, which they captured by reference.
  KWRCTOpenURLManager module(bridge_, hooks);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://www.tolvan.test/news/1", true},
                        {"http://www.tolvan.test/", true},
                        {"tolvan://deeplink?type=forum", true},
                        {"ZUB://qr?x=1", true},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"data:text/html,<b>x</b>", false},
                        {"otherapp://open", false},
                        {"not a url", false},
                        {"https://", false},
                        {"", false}};
  for (const auto& c : cases) {
    auto answer = call(module, "openURL", json::array({c.url}));
    // Each call answers exactly once, opened or refused. A resolved call leaves no error object,
    // so code() gives the empty string that the next check expects.
    EXPECT_EQ(answer->count, 1);
    EXPECT_EQ(answer->code(), c.opens ? "" : "cannot_open_url") << c.url;
  }
  // The http and https rows make two web pages, the tolvan and ZUB rows two app addresses, so no
  // refused row reached a hook.
  EXPECT_EQ(web.size(), 2u);
  EXPECT_EQ(app.size(), 2u);
  // A negative number is not a game id, so the call is rejected before the openGame hook is looked
  // at.
  EXPECT_EQ(call(module, "openGameAppStore", json::array({-7}))->code(), "error_params");
  std::vector<std::string> preloaded;
  KWRCTPreloadManager preload(bridge_, [&](const std::vector<std::string>& urls) { preloaded = urls; });
  // The outer array is the argument list and the inner one its first argument. Unusable entries (a
  // file address, a number, a bare word) are dropped one by one, and the rest of the list still
  // goes through.
  call(preload, "preloadURLs", json::array({json::array({"https://a.test/x", "file:///x", 5, "nope"})}));
  EXPECT_EQ(preloaded, (std::vector<std::string>{"https://a.test/x"}));
}

TEST_F(KWRCTModuleTest, NavigationAsksForTheLoginOnlyOutsideAUserSessionAndPushesScriptScreens) {
  int session = 1;
  int logins = 0;
  std::vector<std::string> pushed;
  int pops = 0;
  KWRCTNavigationManager::Hooks hooks;
  hooks.sessionType = [&] { return session; };
  hooks.presentLoginForGuest = [&] { ++logins; };
  // Reports the failure at once, inside invoke, so the login it leads to is already counted when
  // call returns.
  hooks.navigateToChat = [](const std::function<void(bool)>& failed) { failed(true); };
  hooks.pushComponent = [&](const std::string& module, const json&, bool) { pushed.push_back(module); };
  hooks.popComponent = [&](bool) { ++pops; };
  KWRCTNavigationManager module(bridge_, hooks);
  // Session type 1 is a user session: the call resolves but shows no login.
  call(module, "presentLogin");
  EXPECT_EQ(logins, 0);
  // From here two logins are expected: one from presentLogin, now that the type is no longer 1,
  // and one from navigateToChat, whose failure callback shows the login without asking for the
  // session type.
  session = 2;
  call(module, "presentLogin");
  call(module, "navigateToChat");
  EXPECT_EQ(logins, 2);
  call(module, "pushComponent", json::array({"KWLiveCategoryProvider", {{"categoryID", 3}}, true}));
  // An empty module name is rejected even with valid props, and pushed below still holds just the
  // first screen.
  EXPECT_EQ(call(module, "pushComponent", json::array({"", json::object()}))->code(), "error_params");
  call(module, "popAnimated", json::array({false}));
  EXPECT_EQ(pushed, (std::vector<std::string>{"KWLiveCategoryProvider"}));
  EXPECT_EQ(pops, 1);
  // The backButtonImageURL hook was never set, and the module answers null for that instead of an
  // error.
  EXPECT_TRUE(call(module, "backButtonImgURLForDrawerChild")->result.is_null());
}

TEST_F(KWRCTModuleTest, RedDotsAndTheirEventsFollowOnlyTheCurrentSession) {
  std::set<std::string> shown = {"game.8"};
  std::optional<uint32_t> portal = 7;
  std::vector<uint32_t> catalogue = {7};
  auto first = std::make_shared<rx::Subject<rx::Unit>>();
  auto current = first;
  rx::Subject<rx::Unit> sessions;
  KWRCTRedDotManager::Hooks hooks;
  // True as soon as one of the asked ids is in shown, so changing that set between calls changes
  // the answers.
  hooks.shouldShowAny = [&](const std::vector<std::string>& ids) {
    for (const auto& id : ids)
      if (shown.count(id)) return true;
    return false;
  };
  hooks.portalGameID = [&] { return portal; };
  hooks.catalogueGameIDs = [&] { return catalogue; };
  hooks.gameRedDotID = [](uint32_t id) { return "game." + std::to_string(id); };
  hooks.chatID = "chat";
  hooks.accountStatusID = "account";
  hooks.fbTokenRefreshID = "fb";
  // Looks up current each time it is called, so a module that asks again after a session change
  // gets the new subject's signal, while a signal taken earlier stays tied to the old subject.
  hooks.didUpdate = [&] { return current->signal(); };
  hooks.didSetupUserSession = sessions.signal();
  KWRCTRedDotManager module(bridge_, hooks);
  // Only the portal's own game in the catalogue: just the account status counts.
  EXPECT_EQ(call(module, "shouldShowBackRedDot")->result, (json{{"showRedDot", false}}));
  shown.insert("account");
  EXPECT_EQ(call(module, "shouldShowBackRedDot")->result, (json{{"showRedDot", true}}));
  shown = {"game.8"};
  // Game 8 now stands in the catalogue beside the portal's own game 7, so "game.8" counts for the
  // back button although the account dot is gone.
  catalogue = {7, 8};
  EXPECT_EQ(call(module, "shouldShowBackRedDot")->result, (json{{"showRedDot", true}}));
  // Only "game.8" is shown, so neither the chat nor the game detail has a dot.
  EXPECT_EQ(call(module, "shouldShowChatRedDot")->result, (json{{"showRedDot", false}}));
  EXPECT_EQ(call(module, "shouldShowGameDetailRedDotWithCallback")->result, (json{{"showRedDot", false}}));
  // Without a portal game the back button's dot cannot be worked out, and the call is rejected
  // rather than answered with false.
  portal.reset();
  EXPECT_EQ(call(module, "shouldShowBackRedDot")->code(), "error_params");

  // Logout and login: the new session's manager, once per change.
  current = std::make_shared<rx::Subject<rx::Unit>>();
  // The subject was swapped before this signal because the module asks didUpdate again when the
  // session is set up; the other order would hand it the old subject once more.
  sessions.sendNext(rx::Unit());
  // Three signals fire in a row, the session's, the old subject's and the new subject's, yet
  // exactly one event may come of them.
  first->sendNext(rx::Unit());
  current->sendNext(rx::Unit());
  ASSERT_TRUE(waitForEvents(1));
  // waitForEvents returns at the first event, so this gives a wrongly sent second one time to
  // arrive before the exact comparison.
  runUntilIdle();
  EXPECT_EQ(events_, (std::vector<std::string>{"event RedDotUpdated {}"}));
}

TEST_F(KWRCTModuleTest, CommentCountsAndTheirEventsFollowTheNewSessionsManagers) {
  auto first = std::make_shared<rx::Subject<rx::Unit>>();
  auto current = first;
  rx::Subject<rx::Unit> reinit;
  std::vector<uint32_t> opened;
  KWRCTCommentManager::Hooks hooks;
  hooks.unreadCount = [](uint32_t game) { return game == 7 ? 3 : 0; };
  hooks.shouldShowNotifs = [](uint32_t game) { return game == 7; };
  hooks.navigateToCommentNotif = [&](uint32_t game) { opened.push_back(game); };
  hooks.didUpdate = [&] { return current->signal(); };
  hooks.didReInitSessionManagers = reinit.signal();
  KWRCTCommentManager module(bridge_, hooks);
  EXPECT_EQ(call(module, "requestUnreadNotifCountForGameID", json::array({7}))->result,
            (json{{"unreadCount", 3}, {"showNotif", true}}));
  // A fraction is not a whole id, so it is rejected and not rounded to game 1 or 2.
  EXPECT_EQ(call(module, "requestUnreadNotifCountForGameID", json::array({1.5}))->code(), "error_params");
  call(module, "navigateToCommentNotifForGameID", json::array({7}));
  EXPECT_EQ(opened, (std::vector<uint32_t>{7}));
  // Replaced before reinit fires, so that the module finds the new subject when it subscribes
  // again.
  current = std::make_shared<rx::Subject<rx::Unit>>();
  reinit.sendNext(rx::Unit());
  first->sendNext(rx::Unit());
  current->sendNext(rx::Unit());
  // The new subject fires twice and two events are expected. A third would mean that the old
  // subject is still heard or that the change of managers sent an event itself.
  current->sendNext(rx::Unit());
  ASSERT_TRUE(waitForEvents(2));
  runUntilIdle();
  EXPECT_EQ(events_.size(), 2u);
}

// A request still out when the module goes (the bridge torn down as the
// region changes) is let go: nothing it holds outlives the module.
TEST_F(KWRCTModuleTest, AWebRequestStillOutEndsWithTheModule) {
  // The shared pointer stands for whatever a request's callback owns; the weak one tells when the
  // last owner has gone without keeping it alive.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  {
    // The fake request subscribes to a signal that never fires, under the lifetime the module
    // passes in. Its callback holds a copy of held, which can be freed only when that lifetime
    // ends.
    KWRCTWebService module(bridge_, [&](const KWRCTWebService::Request&, const platform::Lifetime& until,
                                        auto) { rx::Signal<int>::never().subscribe(until, [held](int) {}); });
    call(module, "requestJSON", json::array({{{"url", "https://api.tolvan.test/slow"}}}));
    // Drops the test's own reference, leaving the pending subscription as the only owner.
    held.reset();
    EXPECT_FALSE(watch.expired());  // out, waiting for its answer
  }
  // Leaving the block destroyed the module and with it the lifetime of its subscriptions, so the
  // callback and its copy are gone.
  EXPECT_TRUE(watch.expired());
}

TEST_F(KWRCTModuleTest, WebServiceReachesHTTPSOnlyMapsCookiesAndDropsNulls) {
  std::vector<KWRCTWebService::Request> sent;
  // Nulls sit at three places: as a top-level value, as an array element and inside an object
  // within that array.
  json answer = {{"a", nullptr}, {"b", json::array({1, nullptr, {{"c", nullptr}, {"d", 2}}})}};
  KWRCTWebService module(bridge_,
                         [&](const KWRCTWebService::Request& request, const platform::Lifetime&, auto done) {
                           sent.push_back(request);
                           // An address containing "fail" gets no body but a message, which is how
                           // the hook reports a failed request.
                           if (request.url.find("fail") != std::string::npos)
                             return done(std::nullopt, "status 500");
                           done(answer, "");
                         });
  auto ok = call(module, "requestJSON",
                 json::array({{{"url", "https://api.tolvan.test/news"}, {"params", {{"n", 1}}}}}));
  // Nulls go at every depth: key "a" vanishes, the array loses its middle element, and its object
  // keeps only "d".
  EXPECT_EQ(ok->result, (json{{"b", json::array({1, {{"d", 2}}})}}));
  EXPECT_EQ(sent.back().method, "GET");
  // These are refused before the hook is called, which is why sent still holds only the first
  // request afterwards.
  for (const char* url : {"http://api.tolvan.test/news", "file:///etc/passwd", "ftp://x", ""})
    EXPECT_EQ(call(module, "requestJSON", json::array({{{"url", url}}}))->code(), "error_webservice") << url;
  EXPECT_EQ(sent.size(), 1u);
  // This one does reach the hook and fails there, and the script sees the same code as for a
  // refused address.
  EXPECT_EQ(call(module, "requestJSON", json::array({{{"url", "https://api.tolvan.test/fail"}}}))->code(),
            "error_webservice");
  // Cookies: a list that maps, one that does not, none.
  call(module, "requestJSONWithCookies",
       json::array({{{"url", "https://a.test/"},
                     {"cookies", {{{"name", "k"}, {"value", "v"}, {"domain", "a.test"}}}}}}));
  EXPECT_EQ(sent.back().cookies.size(), 1u);
  // A list entry that is a number cannot become a cookie; the request still goes out, without
  // cookies.
  call(module, "requestJSONWithCookies", json::array({{{"url", "https://a.test/"}, {"cookies", {5}}}}));
  EXPECT_TRUE(sent.back().cookies.empty());
  call(module, "requestJSONWithCookies", json::array({{{"url", "https://a.test/"}}}));
  EXPECT_TRUE(sent.back().cookies.empty());
  // requestJSON ignores cookies.
  call(module, "requestJSON", json::array({{{"url", "https://a.test/"}, {"cookies", {{{"name", "k"}}}}}}));
  EXPECT_TRUE(sent.back().cookies.empty());
}

TEST_F(KWRCTModuleTest, GameRecordsFromMemoryOrTheirRequests) {
  rx::Subject<json> info;
  int requests = 0;
  KWRCTGameManager::Hooks hooks;
  // Nothing in memory, so each gameCCMSInfo call below has to start a request.
  hooks.ccmsInfo = [] { return std::optional<json>(); };
  hooks.requestCCMSInfo = [&] {
    ++requests;
    return info.signal();
  };
  hooks.gameJSON = [](uint32_t id) -> std::optional<json> {
    if (id == 7) return json{{"gameID", 7}};
    return std::nullopt;
  };
  hooks.requestGame = [](uint32_t) { return rx::Signal<json>::error(platform::Error{"x", 1, {}}); };
  KWRCTGameManager module(bridge_, hooks);
  auto pending = call(module, "gameCCMSInfo");
  // No answer yet: the call stays open until the subject delivers.
  EXPECT_EQ(pending->count, 0);
  info.sendNext(json{{"games", json::array()}});
  EXPECT_EQ(pending->result, (json{{"games", json::array()}}));
  EXPECT_EQ(call(module, "gameInfoWithGameID", json::array({7}))->result, (json{{"gameID", 7}}));
  // Game 8 is not in memory and its request fails, giving "error_game"; -8 is no id at all and is
  // stopped earlier with "error_params".
  EXPECT_EQ(call(module, "gameInfoWithGameID", json::array({8}))->code(), "error_game");
  EXPECT_EQ(call(module, "gameInfoWithGameID", json::array({-8}))->code(), "error_params");
  // The earlier answer does not fill ccmsInfo here, so this call makes the second request and
  // turns its failure into "error_server".
  auto failing = call(module, "gameCCMSInfo");
  info.sendError(platform::Error{"x", 1, {}});
  EXPECT_EQ(failing->code(), "error_server");
  EXPECT_EQ(requests, 2);
}

TEST_F(KWRCTModuleTest, ChannelsAndVideosPlayFromTheirTaggedViewsAndFollowsReachTheScript) {
  // Creates a real view under tag 5. Tag 99, used below, is never created.
  bridge_->uiManager().applyBatch(
      json::array({json::array({"create", 5, "View", {{"frame", {10, 20, 100, 60}}}})}));
  std::vector<std::pair<uint64_t, bool>> played;
  rx::Subject<std::map<uint64_t, bool>> follows;
  KWRCTLiveManager live(bridge_, {[&](uint64_t id, const std::shared_ptr<platform::ui::View>& view) {
                                    played.emplace_back(id, view != nullptr);
                                  },
                                  follows.signal()});
  call(live, "didTapPlayChannel", json::array({1001, 5}));
  // An unknown tag still plays, with a null thumbnail, whereas the next call names no tag and
  // plays nothing. Hence two plays from three accepted calls.
  call(live, "didTapPlayChannel", json::array({1002, 99}));
  call(live, "didTapPlayChannel", json::array({1003}));
  EXPECT_EQ(call(live, "didTapPlayChannel", json::array({-1, 5}))->code(), "error_params");
  ASSERT_TRUE(runUntil([&] { return played.size() == 2; }));
  EXPECT_EQ(played, (std::vector<std::pair<uint64_t, bool>>{{1001, true}, {1002, false}}));
  // An empty change map sends nothing; the event awaited below comes from the second one.
  follows.sendNext({});
  follows.sendNext({{1001, true}});
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(events_.back(), "event ChannelFollowUpdate {\"channelID\":1001,\"follow\":true}");

  std::vector<std::optional<uint64_t>> forums;
  KWRCTHomepageManager homepage(bridge_,
                                [&](const std::string&, const std::string&, std::optional<uint64_t> forum,
                                    const std::shared_ptr<platform::ui::View>&) { forums.push_back(forum); });
  call(homepage, "didTapPlayHomepageVideo", json::array({"https://v.test/a.m3u8", "obj", 5}));
  // Forum id 0 counts as no forum and arrives as nullopt, while 12 is passed on. The last call has
  // an empty address and must not add a fourth entry.
  call(homepage, "didTapPlayHomepageForumVideo", json::array({"https://v.test/a.m3u8", "obj", 5, 0}));
  call(homepage, "didTapPlayHomepageForumVideo", json::array({"https://v.test/a.m3u8", "obj", 5, 12}));
  call(homepage, "didTapPlayHomepageVideo", json::array({"", "obj", 5}));
  ASSERT_TRUE(runUntil([&] { return forums.size() == 3; }));
  runUntilIdle();
  EXPECT_EQ(forums, (std::vector<std::optional<uint64_t>>{std::nullopt, std::nullopt, 12}));
}

TEST_F(KWRCTModuleTest, PullToRefreshOnScriptScrollViewsOnlyAndOnceEach) {
  bridge_->uiManager().applyBatch(json::array(
      {json::array({"create", 3, "ScrollView", {{"frame", {0, 0, 320, 400}}, {"contentHeight", 900}}}),
       json::array({"create", 4, "View", json::object()})}));
  auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(bridge_->uiManager().viewForTag(3));
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->contentSize().height, 900);
  std::map<platform::ui::ScrollView*, std::function<void()>> controls;
  int ends = 0;
  KWRCTPullToRefreshManager module(
      bridge_,
      {[&](platform::ui::ScrollView& view, std::function<void()> triggered) { controls[&view] = triggered; },
       [&](const platform::ui::ScrollView& view) {
         // The const_cast only makes the pointer fit the map's key type; nothing is written
         // through it.
         return controls.count(const_cast<platform::ui::ScrollView*>(&view)) > 0;
       },
       [&](platform::ui::ScrollView&, bool) { ++ends; }});
  call(module, "addPullToRefreshToScrollViewTag", json::array({3}));
  // Adding to tag 3 again must not set up a second trigger, and tag 4 is a plain view that cannot
  // take the control.
  call(module, "addPullToRefreshToScrollViewTag", json::array({3}));
  call(module, "addPullToRefreshToScrollViewTag", json::array({4}));
  call(module, "endLoadingScrollViewTag", json::array({4, true}));
  call(module, "endLoadingScrollViewTag", json::array({3, true}));
  ASSERT_TRUE(runUntil([&] { return ends == 1; }));
  runUntilIdle();
  ASSERT_EQ(controls.size(), 1u);
  // Runs the stored callback as a pull by the user would; the script must get one event naming tag
  // 3.
  controls.begin()->second();
  ASSERT_TRUE(waitForEvents(1));
  runUntilIdle();
  EXPECT_EQ(events_, (std::vector<std::string>{"event triggered {\"tag\":3}"}));
}

TEST_F(KWRCTModuleTest, BridgeRequestsNeedThePortalAndASuccessfulAnswer) {
  bool portal = false;
  KWRCTJSBridgeManager module(bridge_,
                              [&](const json&, const std::function<void(const std::string&)>& answer) {
                                // Returning false without calling answer means that no portal took
                                // the request, so the module has to answer the script itself,
                                // once.
                                if (!portal) return false;
                                // The answer arrives before the hook returns, so the module must
                                // cope with being answered while still inside invoke.
                                answer(R"({"status": "success", "data": 1})");
                                return true;
                              });
  auto none = call(module, "sendParams", json::array({{{"type", "share"}}}));
  EXPECT_EQ(none->count, 1);
  EXPECT_EQ(none->code(), "error_unknown");
  portal = true;
  EXPECT_EQ(call(module, "sendParams", json::array({{{"type", "share"}}}))->result.value("data", 0), 1);
  KWRCTJSBridgeManager failing(bridge_,
                               [](const json&, const std::function<void(const std::string&)>& answer) {
                                 answer(R"({"status": "failed"})");
                                 return true;
                               });
  // The portal did answer, but its status is not "success", which gives a different code from
  // having no portal.
  EXPECT_EQ(call(failing, "sendParams", json::array({json::object()}))->code(), "error_bridge");
}

}  // namespace
}  // namespace tolvan
