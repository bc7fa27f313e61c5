/*
 * Feeds JSON requests to a script bridge dispatcher and checks both its replies and what the
 * requests set off. The dispatcher is built over fakes that record calls as short texts: hosts and
 * a delegate passed along with a request, a scripted UI stack, and app operations whose log also
 * receives the picture fetches. Requests mostly go through two helpers that run the main loop
 * until it is idle, so the call lists are read after the work has settled. The page stores sit in
 * folders below the test's temporary directory and outlive the dispatcher, which lets a test
 * replace it and look for the same data.
 */
#include "web/bridge/KWDiscoverJSBridgeManager.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/testing/KWTestHub.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWCache.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "web/bridge/KWJSBridgeUIOperations.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;
using UnitSignal = rx::Signal<rx::Unit>;

// A host that offers the operations it is made with and records their calls.
class BridgeFakeHost : public KWJSBridgeViewController {
 public:
  // The operations are a bit mask of the KWJSBridgeHost flags. A host made with 0 offers nothing,
  // although its methods below would still record a call if one came.
  explicit BridgeFakeHost(uint32_t operations) : operations_(operations) {}
  uint32_t jsBridgeOperations() const override { return operations_; }
  // A missing title is recorded as an empty one. The title "Page" with isHome set gives
  // "nav:Page:home".
  void setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool isHome) override {
    calls.push_back("nav:" + title.value_or("") + (isHome ? ":home" : ""));
  }
  void showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                        const std::optional<platform::URL>&,
                                        std::optional<uint64_t> forumID) override {
    calls.push_back("comments:" + threadID.value_or("") + ":" + std::to_string(forumID.value_or(0)));
  }
  void hideCommentsEntryBar() override { calls.push_back("hideComments"); }
  // A missing state is recorded as -1, which keeps it apart from a real 0. The double is cut to a
  // whole number, so show with state 1.0 gives "authorOnly:1:1".
  void showAuthorOnlyButton(bool show, std::optional<double> state) override {
    calls.push_back(std::string("authorOnly:") + (show ? "1" : "0") + ":" +
                    std::to_string(int(state.value_or(-1))));
  }
  void jsBridgeDidSendEndLoadingForURL(const std::optional<platform::URL>& url) override {
    calls.push_back("endLoading:" + (url ? url->absoluteString() : ""));
  }
  void setEnablePullToRefreshForBridge(bool enable) override {
    calls.push_back(enable ? "pull:1" : "pull:0");
  }

  std::vector<std::string> calls;

 private:
  uint32_t operations_;
};

class BridgeFakeProvider : public KWJSBridgeWebViewProvider {
 public:
  void startTracking(const KWJSBridgeStartTracking& r) override {
    calls.push_back("start:" + (r.trackingURL ? r.trackingURL->absoluteString() : ""));
  }
  void stopTracking(const KWJSBridgeStopTracking& r) override {
    calls.push_back("stop:" + (r.trackingURL ? r.trackingURL->absoluteString() : ""));
  }
  // The completion is dropped without being called, so nothing that waits for a page handler's
  // result can finish through this fake.
  void callHandler(const std::string&, const json&, std::function<void(const json&)>) override {}
  platform::ui::View* jsBridgeView() override { return nullptr; }
  std::vector<std::string> calls;
};

// Offers just the web view provider flag and hands out one provider for its whole life, so a test
// can read that provider's calls after the request is done.
class BridgeTrackingHost : public BridgeFakeHost {
 public:
  BridgeTrackingHost() : BridgeFakeHost(KWJSBridgeHostWebViewProvider) {}
  std::shared_ptr<KWJSBridgeWebViewProvider> jsBridgeWebViewProvider() override { return provider; }
  std::shared_ptr<BridgeFakeProvider> provider = std::make_shared<BridgeFakeProvider>();
};

class BridgeFakeDelegate : public KWClosableViewControllerDelegate {
 public:
  void closableVCDidTapClose(platform::ui::ViewController*) override { ++closes; }
  int closes = 0;
};

// The UI stack as a script: each operation records its call and answers as
// told (navigated: one value; otherwise it completes with nothing done).
class BridgeScriptedStack : public KWJSBridgeUIOperations {
 public:
  // The call is noted before the outcome is chosen, so a refused navigation still shows up in
  // calls. A refusal wins over navigates. Its error has a domain other than the bridge parser's,
  // so although its code is 1, errorResponseFromError turns it into "error_unknown" and not into
  // "error_params".
  UnitSignal record(std::string call) {
    calls.push_back(std::move(call));
    if (refuses) return UnitSignal::error(platform::Error("KWRoutes", 1));
    return navigates ? UnitSignal::just(rx::Unit()) : UnitSignal::empty();
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& url, bool hideBar) override {
    return record("web:" + url + (hideBar ? ":hidden" : ""));
  }
  UnitSignal navigateToUserProfileWithUserID(uint64_t id) override {
    return record("profile:" + std::to_string(id));
  }
  // A missing forum is recorded as 0, so "commentList:o1:0" stands for both no forum and forum 0.
  UnitSignal navigateToCommentListWithThreadID(const std::string& t, std::optional<uint64_t> f) override {
    return record("commentList:" + t + ":" + std::to_string(f.value_or(0)));
  }
  UnitSignal navigateToCommentReplyListWithThreadID(const std::string& t, uint64_t c) override {
    return record("replyList:" + t + ":" + std::to_string(c));
  }
  UnitSignal presentShareViewControllerWithURL(const std::string& url, uint32_t game) override {
    return record("share:" + url + ":" + std::to_string(game));
  }
  UnitSignal presentLoginViewControllerForGuest() override { return record("guestLogin"); }
  // This operation returns no signal, so refuses and navigates have no effect on it and it
  // bypasses record.
  void presentVideoPlayerForJSBridgeReq(const KWDiscoverJSBridgePlayVideoRequest& r) override {
    calls.push_back("video:" + (r.url ? r.url->absoluteString() : ""));
  }
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t c) override {
    return record("tv:" + std::to_string(c));
  }
  UnitSignal presentImageFullScreenWithURL(const std::string& url) override { return record("image:" + url); }
  UnitSignal navigateToForumV2UserThreadsWithForumID(uint64_t f, const std::optional<KWForumUser>&) override {
    return record("userThreads:" + std::to_string(f));
  }
  UnitSignal navigateToForumV2UserProfile(uint64_t u) override {
    return record("forumProfile:" + std::to_string(u));
  }

  // When false, the signal completes without a value, which stands for a route that did nothing.
  // It matters only while refuses is false.
  bool navigates = true;
  // The route refuses with an error (a screen that cannot open).
  bool refuses = false;
  std::vector<std::string> calls;
};

// Each test gets its own hub, stack, app operations and dispatcher. Tests steer the app through
// the reference members and read what happened from stack->calls and handled.
class KWDiscoverJSBridgeManagerTest : public platform::testing::PlatformTest {
 protected:
  // The stack has to exist before makeBridge, which passes it to the dispatcher. The app
  // operations need no step here, because a member initializer makes them when the fixture is
  // constructed.
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    stack = std::make_shared<BridgeScriptedStack>();
    makeBridge();
  }
  // The dispatcher goes before the hub it was made with.
  void TearDown() override {
    bridge.reset();
    hub.reset();
    PlatformTest::TearDown();
  }
  // A new dispatcher over the same folders: what a restart of the app finds.
  void makeBridge() {
    KWDiscoverJSBridgeManager::Stores stores;
    // Every fetch is logged and then finds no picture. The result is posted to the main loop, so
    // done runs after the fetch call has returned, as it would with a real download. The lambda
    // copies done to keep it alive until then.
    stores.fetchPicture = [this](const std::string& url,
                                 std::function<void(std::optional<platform::Bytes>)> done) {
      handled.push_back("fetch:" + url);
      platform::dispatchMain([done] { done(std::nullopt); });
    };
    // The path depends on nothing but the temporary directory and the given name, so a second
    // dispatcher in the same test opens the folders the first one wrote.
    stores.cacheWithDirectory = [this](const std::string& directory) {
      return KWCache::withFullDirectoryPath(tempDir() / "caches" / directory);
    };
    // The app and stack are shared with the dispatcher and not remade here, so their logs, session
    // and user carry over when a test calls makeBridge again.
    bridge = KWManager::make<KWDiscoverJSBridgeManager>(*hub, app, stack, nullptr, std::move(stores));
  }

  // Every answer the request gives, once the main loop has nothing left to do.
  std::vector<json> send(const json& request, const KWDiscoverJSBridgeManager::Host& host = nullptr,
                         const KWDiscoverJSBridgeManager::Delegate& delegate = nullptr) {
    // The callback holds its own reference to the list, so a reply that came after this method
    // returned would still write to live memory.
    auto answers = std::make_shared<std::vector<json>>();
    bridge->handleData(request.dump(), host, delegate,
                       [answers](const std::string& reply) { answers->push_back(json::parse(reply)); });
    // Nothing here waits for a reply, so the list may come back empty. Tests use this to show that
    // a request is not answered, or to pass a delegate, which answer does not take.
    runUntilIdle();
    return *answers;
  }
  // For requests that must be answered exactly once. It waits for the first reply and then drains
  // the main loop, so that a second reply would be counted and fail the test.
  json answer(const json& request, const KWDiscoverJSBridgeManager::Host& host = nullptr) {
    auto answers = std::make_shared<std::vector<json>>();
    bridge->handleData(request.dump(), host, nullptr,
                       [answers](const std::string& reply) { answers->push_back(json::parse(reply)); });
    EXPECT_TRUE(runUntil([&] { return !answers->empty(); }));
    runUntilIdle();
    EXPECT_EQ(answers->size(), 1u) << request.dump();
    // If no reply came, the checks above have already failed. A null value is returned because
    // front() on an empty list is undefined.
    return answers->empty() ? json() : answers->front();
  }
  static json success() { return {{"status", "success"}}; }
  // Must agree with errorDescriptionFromType in the parser. It covers the types expected in these
  // tests: any type other than "error_params" gets the unknown text, so expecting
  // "error_serialize" would need another branch.
  static json error(const char* type) {
    std::string description = std::string(type) == "error_params" ? "Invalid Params" : "Unknown Error";
    return {{"status", "error"}, {"error_type", type}, {"description", description}};
  }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<BridgeScriptedStack> stack;
  std::shared_ptr<KWDiscoverJSBridgeManager> bridge;
  // Has to be declared before the references below, which bind to fields of this object while the
  // fixture is constructed. Pointing app at another object later would leave them tied to the old
  // one.
  std::shared_ptr<testing::KWJSBridgeTestAppOperations> app = appOperations();
  // Assigning through these references changes the object the dispatcher already holds, so a test
  // can switch session or user between two requests without making a new bridge.
  int& sessionType = app->session;
  uint64_t& userID = app->userID;
  bool& facebookInstalled = app->facebookInstalled;
  std::vector<std::string>& handled = app->handled;
  std::function<void()>& landingStep = app->landingStep;

 private:
  // The starting state is session 1 with user 10001. Session 2 is the one in which show_login
  // opens the guest login.
  static std::shared_ptr<testing::KWJSBridgeTestAppOperations> appOperations() {
    auto app = std::make_shared<testing::KWJSBridgeTestAppOperations>();
    app->session = 1;
    app->userID = 10001;
    return app;
  }
};

#if defined(TOLVAN_DEBUG_CHECKS)
// A dispatcher made without the app's operations stops a debug build, where
// its session, deep-link and analytics actions answered as if nothing was there.
TEST_F(KWDiscoverJSBridgeManagerTest, ADispatcherMadeWithoutTheAppsOperationsStopsADebugBuild) {
  // In this style the death statement runs in a freshly started copy of the test program and not
  // just a fork, which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second argument is a pattern looked for in what the dying process writes to stderr, so the
  // check's message has to keep these words.
  EXPECT_DEATH(KWManager::make<KWDiscoverJSBridgeManager>(*hub, nullptr, stack), "the app's operations");
}
#endif

TEST_F(KWDiscoverJSBridgeManagerTest, UnreadableRequestsAnswerTheParameterError) {
  // The replies are read straight after handleData, with no run of the main loop. The test
  // therefore also requires that a request that cannot be read is answered before the call
  // returns.
  auto answers = std::make_shared<std::vector<std::string>>();
  // Four different failures: text that is not JSON, a type with no model, a uid that does not map
  // to a number, and valid JSON that is not an object.
  for (const char* text :
       {"not json", R"({"type":"nope"})", R"({"type":"navigate_profile","uid":"x"})", "[1]"})
    bridge->handleData(text, nullptr, nullptr, [answers](const std::string& r) { answers->push_back(r); });
  ASSERT_EQ(answers->size(), 4u);
  // The replies are compared as text, not as parsed JSON. The keys stand in alphabetical order
  // because nlohmann::json sorts the members of an object.
  for (const auto& a : *answers)
    EXPECT_EQ(a, R"({"description":"Invalid Params","error_type":"error_params","status":"error"})");
  // A script screen's dictionary takes the same road.
  auto reply = std::make_shared<std::string>();
  bridge->handleDictionary(json{{"type", "debug_log"}}, nullptr, nullptr,
                           [reply](const std::string& r) { *reply = r; });
  EXPECT_EQ(json::parse(*reply), success());
}

TEST_F(KWDiscoverJSBridgeManagerTest, SingleStepActionsWithAndWithoutTheirHostOperation) {
  // Holds the flag of each operation in the table below. A new case needs its flag added here, or
  // the offering host would be refused too.
  const uint32_t all = KWJSBridgeHostSetNavigationState | KWJSBridgeHostShowCommentsEntryBar |
                       KWJSBridgeHostHideCommentsEntryBar | KWJSBridgeHostShowAuthorOnlyButton |
                       KWJSBridgeHostDidSendEndLoading | KWJSBridgeHostPullToRefresh;
  struct Case {
    json request;
    const char* call;
  };
  // The table also pins conversions: object_id is sent as the number 42 and reaches the host as a
  // thread ID text, and selected 1 arrives as a state of 1.
  const std::vector<Case> cases = {
      {{{"type", "set_nav_state"}, {"title", "Page"}, {"is_home", true}}, "nav:Page:home"},
      {{{"type", "show_comments"}, {"object_id", 42}, {"forum_id", 7}}, "comments:42:7"},
      {{{"type", "hide_comments"}}, "hideComments"},
      {{{"type", "forum_v2_author_only"}, {"show", true}, {"selected", 1}}, "authorOnly:1:1"},
      {{{"type", "end_loading"}, {"url", "https://p.test/"}}, "endLoading:https://p.test/"},
      {{{"type", "pull_to_refresh"}, {"enable", true}}, "pull:1"},
  };
  // Each request meets three hosts: one that offers the operation, one that offers none, and no
  // host at all. Only the first may succeed.
  for (const auto& c : cases) {
    auto offering = std::make_shared<BridgeFakeHost>(all);
    EXPECT_EQ(answer(c.request, offering), success()) << c.request.dump();
    EXPECT_EQ(offering->calls, std::vector<std::string>{c.call});
    // This host has the same methods as the offering one and differs only in its mask. An empty
    // call list shows that the mask is asked before the method is called.
    auto lacking = std::make_shared<BridgeFakeHost>(0);
    EXPECT_EQ(answer(c.request, lacking), error("error_unknown")) << c.request.dump();
    EXPECT_TRUE(lacking->calls.empty());
    EXPECT_EQ(answer(c.request, nullptr), error("error_unknown")) << c.request.dump();
  }
  // A bar without an object to comment on is refused and the host is not asked.
  for (const json& bad : {json{{"type", "show_comments"}, {"forum_id", 7}},
                          json{{"type", "show_comments"}, {"object_id", ""}}}) {
    auto offering = std::make_shared<BridgeFakeHost>(all);
    EXPECT_EQ(answer(bad, offering), error("error_unknown")) << bad.dump();
    EXPECT_TRUE(offering->calls.empty());
  }
}

TEST_F(KWDiscoverJSBridgeManagerTest, AnswersOfTheSingleStepActions) {
  EXPECT_EQ(answer({{"type", "debug_log"}, {"log", "x"}}), success());
  EXPECT_EQ(answer({{"type", "compatibility_check"}, {"cmd", "open_link"}}),
            json({{"status", "success"}, {"cmd", "open_link"}, {"compatible", true}}));
  // A command that is unknown or left out still gets a reply with compatible set to false, so a
  // page can ask about a command without handling an error.
  EXPECT_EQ(answer({{"type", "compatibility_check"}, {"cmd", "fly"}})["compatible"], false);
  EXPECT_EQ(answer({{"type", "compatibility_check"}})["compatible"], false);
  EXPECT_EQ(answer({{"type", "check_facebook"}}), json({{"status", "success"}, {"install", false}}));
  facebookInstalled = true;
  EXPECT_EQ(answer({{"type", "check_facebook"}})["install"], true);
  // The app decides about a given link: the refused chat link still appears in the handled list
  // below. A request without zub_url gets the same error but leaves no entry there, so it is
  // refused before the app is asked.
  EXPECT_EQ(answer({{"type", "launch_native"}, {"zub_url", "tolvan://luckydraw/g/5"}}), success());
  EXPECT_EQ(answer({{"type", "launch_native"}, {"zub_url", "tolvan://chat/s/1"}}), error("error_params"));
  EXPECT_EQ(answer({{"type", "launch_native"}}), error("error_params"));
  EXPECT_EQ(answer({{"type", "analytics_log"}, {"cmd", "tap"}, {"desc", "banner"}}), success());
  EXPECT_EQ(answer({{"type", "open_deeplink"}, {"url", "tolvan://deeplink?x=1"}}), success());
  // Only a picture of the web is handed to the saver; the page hears success either way.
  EXPECT_EQ(answer({{"type", "download_image"}, {"image_url", "https://i.test/a.png"}}), success());
  EXPECT_EQ(answer({{"type", "download_image"}, {"image_url", "file:///etc/passwd"}}), success());
  // The list is complete and in order. Besides the file picture, it shows that debug_log,
  // compatibility_check and check_facebook left no entry in the app's log.
  EXPECT_EQ(handled,
            (std::vector<std::string>{"old:tolvan://luckydraw/g/5", "old:tolvan://chat/s/1", "log:tap:banner",
                                      "native:tolvan://deeplink?x=1", "save:https://i.test/a.png"}));

  auto delegate = std::make_shared<BridgeFakeDelegate>();
  // Goes through send because answer passes no delegate, and the close has to reach one to be
  // counted.
  EXPECT_EQ(send({{"type", "close_window"}}, nullptr, delegate), std::vector<json>{success()});
  EXPECT_EQ(delegate->closes, 1);
  EXPECT_EQ(answer({{"type", "loading_hud"}, {"show", true}}), success());
}

// Tracking goes to the page's provider and is never answered.
TEST_F(KWDiscoverJSBridgeManagerTest, StatsTrackingReachesThePagesProvider) {
  auto host = std::make_shared<BridgeTrackingHost>();
  // An empty list is the expected result, so these go through send. The answer helper would wait
  // for a reply that does not come and then fail.
  EXPECT_TRUE(send({{"type", "stats_tracking_start"}, {"tracking_url", "https://t.test/a"}}, host).empty());
  EXPECT_TRUE(send({{"type", "stats_tracking_stop"}, {"tracking_url", "https://t.test/a"}}, host).empty());
  EXPECT_EQ(host->provider->calls,
            (std::vector<std::string>{"start:https://t.test/a", "stop:https://t.test/a"}));
  // A host without a provider gets silence too, unlike the single-step actions, which answer
  // "error_unknown" when the host lacks the operation.
  auto without = std::make_shared<BridgeFakeHost>(0);
  EXPECT_TRUE(send({{"type", "stats_tracking_start"}}, without).empty());
}

TEST_F(KWDiscoverJSBridgeManagerTest, NavigationsOfTheStack) {
  // The requests use the loose types a page may send: hide_bar 1 counts as true, and the uid "42"
  // becomes the number 42.
  EXPECT_EQ(answer({{"type", "open_link"}, {"url", "https://p.test/a"}, {"hide_bar", 1}}), success());
  EXPECT_EQ(answer({{"type", "open_game_webview"}, {"url", "https://g.test/"}, {"gameid", 3}}), success());
  EXPECT_EQ(answer({{"type", "navigate_profile"}, {"uid", "42"}}), success());
  EXPECT_EQ(answer({{"type", "share_url"}, {"share_url", "https://s.test/"}, {"game_id", "1001"}}),
            success());
  // A game_id has to be a number as a whole. "12abc" becomes 0 and not 12, and the share still
  // goes ahead.
  EXPECT_EQ(answer({{"type", "share_url"}, {"share_url", "https://s.test/"}, {"game_id", "12abc"}}),
            success());
  EXPECT_EQ(answer({{"type", "play_video"}, {"url", "https://v.test/a.m3u8"}}), success());
  EXPECT_EQ(answer({{"type", "tolvan_tv"}, {"channel_id", 9}}), success());
  // Navigations that open a screen answer once it has opened ...
  const json screens[] = {
      {{"type", "enter_comment_list"}, {"object_id", "o1"}, {"forum_id", 2}},
      {{"type", "enter_comment_reply_list"}, {"object_id", "o1"}, {"comment_id", 5}},
      {{"type", "open_image_modal"}, {"image_url", "https://i.test/b.png"}},
      {{"type", "forum_v2_user_threadlist"}, {"forum_id", 4}},
      {{"type", "forum_v2_user_profile"}, {"uid", 8}},
  };
  for (const auto& request : screens) EXPECT_EQ(answer(request), success()) << request.dump();
  // This compares all calls since the test began, in order, so an extra or repeated navigation
  // fails here. Later requests add to the same list, which is not checked again.
  EXPECT_EQ(stack->calls, (std::vector<std::string>{
                              "web:https://p.test/a:hidden", "web:https://g.test/", "profile:42",
                              "share:https://s.test/:1001", "share:https://s.test/:0",
                              "video:https://v.test/a.m3u8", "tv:9", "commentList:o1:2", "replyList:o1:5",
                              "image:https://i.test/b.png", "userThreads:4", "forumProfile:8"}));
  // ... a comment list without its object answers at once ...
  EXPECT_EQ(answer({{"type", "enter_comment_list"}}), error("error_unknown"));
  // ... and a route that refuses, or one the stack does not offer, ends the
  // page's wait with one unknown error.
  stack->refuses = true;
  for (const auto& request : screens) EXPECT_EQ(answer(request), error("error_unknown")) << request.dump();
  stack->refuses = false;
  // The refusal has to be switched off first, because record checks it before navigates. The route
  // now completes without a value, and the bridge must not take that for an opened screen.
  stack->navigates = false;
  EXPECT_EQ(answer({{"type", "enter_comment_list"}, {"object_id", "o1"}}), error("error_unknown"));
  EXPECT_EQ(answer({{"type", "forum_v2_user_profile"}, {"uid", 8}}), error("error_unknown"));
}

// A page nobody sees (the hidden preloader's) may say it has loaded, and
// nothing else: what it asks for is refused before anything happens.
TEST_F(KWDiscoverJSBridgeManagerTest, AHiddenPageOnlySaysItHasLoaded) {
  // The host does offer the navigation state operation. The refusal of set_nav_state below
  // therefore comes from the page being hidden and not from a missing flag.
  class HiddenHost : public BridgeFakeHost {
   public:
    HiddenHost() : BridgeFakeHost(KWJSBridgeHostDidSendEndLoading | KWJSBridgeHostSetNavigationState) {}
    bool jsBridgeIsShown() const override { return false; }
  };
  auto host = std::make_shared<HiddenHost>();
  auto closer = std::make_shared<BridgeFakeDelegate>();
  // The requests are spread over the targets a page can reach: the stack, the app, the host, the
  // delegate, the page store and the picture fetch.
  const json refused[] = {
      {{"type", "open_link"}, {"url", "https://p.test/a"}},
      {{"type", "contact_select"}},
      {{"type", "open_deeplink"}, {"url", "tolvan://deeplink?type=luckydraw"}},
      {{"type", "share_url"}, {"share_url", "https://s.test/"}},
      {{"type", "enter_comment_list"}, {"object_id", "o1"}},
      {{"type", "set_nav_state"}, {"title", "t"}},
      {{"type", "close_window"}},
      {{"type", "cache_set"}, {"key", "k"}, {"value", 1}},
      {{"type", "screenshot_share"}, {"img_data", {"https://cdn.test/a.png"}}},
  };
  for (const auto& request : refused) {
    // Comparing with a list of one also checks that a refused page is answered once and not left
    // waiting.
    auto answers = send(request, host, closer);
    EXPECT_EQ(answers, std::vector<json>{error("error_unknown")}) << request.dump();
  }
  EXPECT_TRUE(stack->calls.empty());
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(closer->closes, 0);
  EXPECT_EQ(answer({{"type", "end_loading"}, {"url", "https://p.test/a"}}, host), success());
  EXPECT_EQ(host->calls, std::vector<std::string>{"endLoading:https://p.test/a"});
}

// The pictures of a screenshot share are loaded first, off the main loop;
// none that loads is no picture to share, and the page is answered once.
TEST_F(KWDiscoverJSBridgeManagerTest, ScreenshotPicturesLoadBeforeTheAction) {
  auto answers =
      send({{"type", "screenshot_share"},
            {"img_data", {"file:///etc/passwd", "https://cdn.test/a.png", "http://cdn.test/b.png"}}});
  // Of the three addresses only the https one is fetched. The file and the plain http picture are
  // dropped before the fetcher is asked.
  EXPECT_EQ(handled, std::vector<std::string>{"fetch:https://cdn.test/a.png"});
  // The fake fetcher finds nothing, so no picture is left to share and the request fails as a
  // parameter error.
  EXPECT_EQ(answers, std::vector<json>{error("error_params")});
}

TEST_F(KWDiscoverJSBridgeManagerTest, ShowLoginForAUserAndForAGuest) {
  // With session 1 the request is refused, and neither a login screen nor a stored landing step
  // may remain from it.
  EXPECT_EQ(answer({{"type", "show_login"}, {"deeplink", {{"type", "luckydraw"}}}}), error("error_params"));
  EXPECT_TRUE(stack->calls.empty());
  EXPECT_FALSE(landingStep);

  sessionType = 2;
  EXPECT_EQ(answer({{"type", "show_login"}, {"deeplink", {{"type", "luckydraw"}}}}), success());
  EXPECT_EQ(stack->calls, std::vector<std::string>{"guestLogin"});
  // The login has only been presented so far. The deep link waits in the app as a step to run
  // after the sign-in, and the test plays that sign-in by calling the step itself.
  ASSERT_TRUE(landingStep);
  EXPECT_TRUE(handled.empty());  // nothing before the sign-in
  landingStep();
  // The deeplink object of the request arrives unchanged, written here as compact JSON.
  EXPECT_EQ(handled, std::vector<std::string>{R"(params:{"type":"luckydraw"})"});
}

TEST_F(KWDiscoverJSBridgeManagerTest, PageStoresAcrossUsersAndRestarts) {
  // The value nests an object and a mixed list, to show that any such JSON comes back as it was
  // stored and not as text.
  const json setA = {
      {"type", "cache_set"}, {"key", "k"}, {"user_specific", true}, {"value", {{"n", 1}, {"l", {1, "x"}}}}};
  const json get = {{"type", "cache_get"}, {"key", "k"}, {"user_specific", true}};
  EXPECT_EQ(answer(setA), json({{"status", "success"}, {"key", "k"}}));
  EXPECT_EQ(answer(get)["value"], json({{"n", 1}, {"l", {1, "x"}}}));
  // Another user does not see the entry. A miss is a success reply without a value member, not an
  // error, so a page has to test for the member.
  userID = 10002;
  EXPECT_EQ(answer(get), json({{"status", "success"}, {"key", "k"}}));
  // Going back to the first user finds the entry again, so a change of user hides the values
  // without deleting them.
  userID = 10001;
  EXPECT_EQ(answer(get)["value"]["n"], 1);

  // Without user_specific the value goes to the store shared by all users.
  const json setShared = {{"type", "cache_set"}, {"key", "s"}, {"value", "everyone"}};
  EXPECT_EQ(answer(setShared)["status"], "success");
  // The old dispatcher is let go first, so the values read below come from the folders and not
  // from anything it held in memory.
  bridge.reset();
  makeBridge();  // a restart
  EXPECT_EQ(answer(get)["value"]["n"], 1);
  // The shared value is read by another signed-in user and then in session 2 with user ID 0, so
  // reading it does not depend on who is signed in.
  for (int session : {1, 2}) {
    sessionType = session;
    userID = session == 1 ? 10003 : 0;
    EXPECT_EQ(answer({{"type", "cache_get"}, {"key", "s"}})["value"], "everyone");
  }
}

TEST_F(KWDiscoverJSBridgeManagerTest, PageStoreRefusals) {
  // A missing key answers "error_unknown", while a key that is present but too long answers
  // "error_params".
  EXPECT_EQ(answer({{"type", "cache_set"}, {"value", 1}}), error("error_unknown"));
  EXPECT_EQ(answer({{"type", "cache_get"}}), error("error_unknown"));
  // The limit lies between the two lengths tested: 257 characters are refused for both set and
  // get, and 256 are still stored.
  EXPECT_EQ(answer({{"type", "cache_set"}, {"key", std::string(257, 'k')}, {"value", 1}}),
            error("error_params"));
  EXPECT_EQ(answer({{"type", "cache_get"}, {"key", std::string(257, 'k')}}), error("error_params"));
  EXPECT_EQ(answer({{"type", "cache_set"}, {"key", std::string(256, 'k')}, {"value", 1}})["status"],
            "success");
  // The text alone is 65536 characters, and its JSON form adds two quotes. The get that follows
  // shows that the refused set left nothing behind.
  EXPECT_EQ(answer({{"type", "cache_set"}, {"key", "big"}, {"value", std::string(64 << 10, 'v')}}),
            error("error_params"));
  EXPECT_EQ(answer({{"type", "cache_get"}, {"key", "big"}}), json({{"status", "success"}, {"key", "big"}}));

  // An entry found under a key whose file another key's MD5 would also name
  // is not that key's value.
  auto cache = bridge->pageStore().sharedCache();
  auto stored = std::make_shared<bool>(false);
  // The entry carries the key "other" inside but is filed under "k". Writing to the cache directly
  // gives the state a clash would leave, without having to find two keys with the same MD5.
  auto entry = KWJSBridgePageStore::entryData("other", json("secret"));
  ASSERT_TRUE(entry);
  auto subscription =
      cache->storeData(*entry, std::string("k")).subscribeCompleted([stored] { *stored = true; });
  ASSERT_TRUE(runUntil([&] { return *stored; }));
  // The key kept inside the entry has to match the one asked for. A mismatch reads as a plain
  // miss, so the page gets success without a value.
  EXPECT_EQ(answer({{"type", "cache_get"}, {"key", "k"}}), json({{"status", "success"}, {"key", "k"}}));
}

}  // namespace
}  // namespace tolvan
