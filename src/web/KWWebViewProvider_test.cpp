/*
 * Runs the provider over an engine double and checks what reaches the page and what leaves it. The
 * fixture sets a configuration with one publisher domain, then makes a hub, a real bridge
 * dispatcher, a host and a delegate that record what they are told, and the provider last. A test
 * plays the page's side by finishing loads, posting messages on the channels and asking for
 * navigation policies, then reads the scripts the engine was asked to evaluate. New windows, deep
 * links and load times end in one recorded list. The last test needs none of this and checks the
 * string literals that carry data into page scripts.
 */
#include "web/KWWebViewProvider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "platform/webview/WebEngineDouble.h"
#include "web/KWJSLiteral.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"

namespace tolvan {
namespace {

using nlohmann::json;
using platform::webview::NavigationAction;
using platform::webview::NavigationPolicy;
using platform::webview::WebEngineDouble;

// The page screen as the dispatcher sees it. Its mask declares a single operation, the one
// "set_nav_state" needs, so a title in the list proves that a message passed the provider's page
// check and was dispatched.
class ProviderTestHost : public KWJSBridgeViewController {
 public:
  uint32_t jsBridgeOperations() const override { return KWJSBridgeHostSetNavigationState; }
  // A call without a title is kept as an empty string, so the length of the list counts calls and
  // not only titles.
  void setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool) override {
    titles.push_back(title.value_or(""));
  }
  std::vector<std::string> titles;
};

class ProviderTestDelegate : public KWWebViewProviderDelegate {
 public:
  bool providerShouldBeginNavigation(KWWebViewProvider&, const std::string& url) override {
    return url.find("refuse") == std::string::npos;
  }
  void providerDidBeginNavigation(KWWebViewProvider&) override { events.push_back("begin"); }
  void providerDidEndNavigation(KWWebViewProvider&) override { events.push_back("end"); }
  // The code is part of the entry, so one comparison checks both the order of events and which
  // error came through, as in "fail:-1011".
  void providerDidFailNavigation(KWWebViewProvider&, const platform::Error& e) override {
    events.push_back("fail:" + std::to_string(e.code()));
  }
  std::vector<std::string> events;
};

class KWWebViewProviderTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The current configuration is process-wide. It is saved before the test's own replaces it and
    // put back in TearDown, or later tests would run with tolvan.test as their publisher domain.
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(json{
        {"web", {{"publisherDomains", {"tolvan.test"}}}}, {"login", {{"webCookieDomain", ".tolvan.test"}}}});
    platform::Configuration::setCurrent(config);
    hub = KWTestHub::create();
    bridge = KWManager::make<KWDiscoverJSBridgeManager>(
        *hub, std::make_shared<testing::KWJSBridgeTestAppOperations>());
    host = std::make_shared<ProviderTestHost>();
    delegate = std::make_shared<ProviderTestDelegate>();
    engine = std::make_shared<WebEngineDouble>();
  }
  void TearDown() override {
    // The provider goes first and the hub last, so nothing outlives what it was built on. The
    // configuration is restored only after all of them are gone.
    provider.reset();
    engine.reset();
    bridge.reset();
    hub.reset();
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  // Without a key no sign-on cookie is set. `caching` is left empty, so the engine loads each page
  // itself and its `loads` list shows the address. The provider holds the bridge weakly; the
  // fixture's own pointer keeps it alive.
  void makeProvider(std::optional<std::string> key = std::nullopt) {
    provider = KWWebViewProvider::make(engine, host, {}, std::move(key), "Tolvan",
                                       {.bridge = bridge, .links = links});
    provider->setDelegate(delegate);
  }
  // The arguments of the last _receive call, as the page would read them.
  json lastReceived() const {
    // Searches from the newest script back, because other scripts may have been evaluated after
    // the reply.
    for (auto it = engine->evaluated.rbegin(); it != engine->evaluated.rend(); ++it) {
      const auto open = it->find("._receive(");
      if (open == std::string::npos) continue;
      // "._receive(" is 10 characters long, and the 11 also drops the closing bracket. For
      // X._receive("{}") the match is at 1 and the size is 16, so 4 characters from position 11
      // are taken: the quoted literal. The script must therefore end with the bracket.
      auto literal = platform::parseBoundedJSON(it->substr(open + 10, it->size() - open - 11));
      // Decoded twice: the argument is a string literal whose text is itself JSON. An argument
      // that is not a string gives null at once, without a look at older scripts.
      return literal && literal->is_string() ? json::parse(literal->get<std::string>()) : json();
    }
    return json();
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWDiscoverJSBridgeManager> bridge;
  std::shared_ptr<ProviderTestHost> host;
  std::shared_ptr<ProviderTestDelegate> delegate;
  std::shared_ptr<WebEngineDouble> engine;
  std::shared_ptr<KWWebViewProvider> provider;
  std::shared_ptr<testing::KWWebTestLinks> links = std::make_shared<testing::KWWebTestLinks>();
  // Another name for the list inside `links`. It must stay declared after `links`, since members
  // are initialised in the order of declaration.
  std::vector<std::string>& opened = links->asked;
};

#if defined(TOLVAN_DEBUG_CHECKS)
// A page's new windows, deep links and load times always have somewhere to
// go: a provider made without its links stops a debug build, where the
// page's links did nothing.
TEST_F(KWWebViewProviderTest, AProviderMadeWithoutWhereItsLinksGoStopsADebugBuild) {
  // This style starts the test binary anew for the dying statement instead of only forking, which
  // matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(KWWebViewProvider::make(engine, host, {}, std::nullopt, "Tolvan", {.bridge = bridge}),
               "where its links go");
}
#endif

TEST_F(KWWebViewProviderTest, BridgeRoundTripFromAPublisherPageOnly) {
  makeProvider();
  // "bridge" carries the page's requests, "call" carries its answers to handler calls.
  EXPECT_EQ(engine->channels, (std::vector<std::string>{"bridge", "call"}));
  ASSERT_FALSE(engine->userScripts.empty());
  EXPECT_TRUE(engine->userScripts.front().mainFrameOnly);
  // `data` is JSON text inside the JSON message, hence the inner dump; the reply's `data` is
  // parsed a second time below for the same reason.
  const json request = {{"messageId", "page_1"},
                        {"data", json{{"type", "set_nav_state"}, {"title", "News"}}.dump()}};

  // The load comes before the message because permission depends on the address of the page now
  // shown.
  engine->finishLoad("https://www.tolvan.test/news");
  engine->postScriptMessage("bridge", request.dump());
  runUntilIdle();
  EXPECT_EQ(host->titles, (std::vector<std::string>{"News"}));
  const json reply = lastReceived();
  EXPECT_EQ(reply["messageId"], "page_1");
  EXPECT_EQ(json::parse(reply["data"].get<std::string>()), (json{{"status", "success"}}));

  // Plain http, a foreign host, a look-alike: no dispatch, no answer.
  for (const char* page :
       {"http://www.tolvan.test/news", "https://evil.example/", "https://tolvan.test.evil.example/"}) {
    // Counted anew for each page, so that even an error reply would be noticed. The title count
    // stays at 1, left from the allowed page above.
    const auto evaluations = engine->evaluated.size();
    engine->finishLoad(page);
    engine->postScriptMessage("bridge", request.dump());
    runUntilIdle();
    EXPECT_EQ(host->titles.size(), 1u) << page;
    EXPECT_EQ(engine->evaluated.size(), evaluations) << page;
  }
}

TEST_F(KWWebViewProviderTest, MalformedBodiesAreDropped) {
  makeProvider();
  engine->finishLoad("https://www.tolvan.test/news");
  // The page is an allowed one, so only the shape of the body can be the reason for silence: not
  // an object, not complete JSON, no id, or an id that is not a string.
  for (const char* body : {"[]", "\"text\"", "{\"data\":\"{}\"}", "{", "null", "{\"messageId\":{}}"})
    engine->postScriptMessage("bridge", body);
  // This body is well formed; it is the unknown channel that makes it go nowhere.
  engine->postScriptMessage("other", R"({"messageId":"1","data":"{}"})");
  runUntilIdle();
  EXPECT_TRUE(engine->evaluated.empty());
}

TEST_F(KWWebViewProviderTest, HandlerCallsRepliesOnceAndIdsIncrease) {
  makeProvider();
  std::vector<json> replies;
  provider->callHandler("OnPullToRefresh", json::object(),
                        [&](const json& data) { replies.push_back(data); });
  // An empty handler name evaluates nothing, so one script is expected after two calls. Its reply
  // is not called either, as the count of replies further down shows.
  provider->callHandler("", json::object(), [&](const json& data) { replies.push_back(data); });
  ASSERT_EQ(engine->evaluated.size(), 1u);
  const std::string call = engine->evaluated.back();
  EXPECT_NE(call.find("KWWebViewBridge._callHandler(\"OnPullToRefresh\", \"{}\", \"kw_cb_"),
            std::string::npos);
  // The id runs from the prefix to the next quote of the script's third argument.
  const auto idStart = call.find("kw_cb_");
  const std::string id = call.substr(idStart, call.find('"', idStart) - idStart);

  engine->postScriptMessage("call", json{{"messageId", id}, {"data", {{"ok", true}}}}.dump());
  // The first answer used up the callback, so a second one with the same id finds nothing. The
  // message after it carries an id that this test did not issue.
  engine->postScriptMessage("call", json{{"messageId", id}, {"data", {{"ok", false}}}}.dump());
  engine->postScriptMessage("call", json{{"messageId", "kw_cb_999999"}, {"data", 1}}.dump());
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0], (json{{"ok", true}}));

  // An empty reply function is allowed; the call still goes to the page under an id of its own.
  provider->callHandler("OnForumV2AuthorOnlyToggle", json{{"author_only", true}}, {});
  const std::string next = engine->evaluated.back();
  // Six characters of prefix are cut and the rest compared as a number. The counter is shared by
  // the whole process, so the test may ask for a larger number but not for an exact one.
  const auto a = std::stoull(id.substr(6));
  const auto nextStart = next.find("kw_cb_") + 6;
  EXPECT_GT(std::stoull(next.substr(nextStart, next.find('"', nextStart) - nextStart)), a);
}

// A page that never answers keeps no more than the bound of waiting calls:
// the one waiting longest is given up with null ("no answer"), once.
TEST_F(KWWebViewProviderTest, UnansweredHandlerCallsAreBounded) {
  makeProvider();
  std::vector<int> givenUp;
  // 131 calls against a bound of 128 push out the first three, 0, 1 and 2. Each reply captures its
  // index by value because it runs during a later call.
  for (int i = 0; i < int(KWWebViewProvider::kMaxWaitingCalls) + 3; ++i)
    provider->callHandler("OnPullToRefresh", json::object(), [&givenUp, i](const json& data) {
      if (data.is_null()) givenUp.push_back(i);
    });
  EXPECT_EQ(provider->waitingCallCount(), KWWebViewProvider::kMaxWaitingCalls);
  EXPECT_EQ(givenUp, (std::vector<int>{0, 1, 2}));
}

TEST_F(KWWebViewProviderTest, SignOnKeyIsASecureCookieSetBeforeTheFirstLoad) {
  engine->answerer = {};
  makeProvider("k3y-secret");
  // The cookie is already with the engine here, before loadRequest is called, which is the order
  // the first request depends on.
  ASSERT_EQ(engine->cookies.size(), 1u);
  EXPECT_EQ(engine->cookies[0].name, "sso_key");
  EXPECT_EQ(engine->cookies[0].value, "k3y-secret");
  EXPECT_EQ(engine->cookies[0].domain, ".tolvan.test");
  EXPECT_TRUE(engine->cookies[0].secure);
  // Scripts can be read by the page, so the key must appear in none of them.
  for (const auto& script : engine->userScripts) {
    EXPECT_EQ(script.source.find("k3y-secret"), std::string::npos);
    EXPECT_TRUE(script.mainFrameOnly);
  }
  provider->loadRequest("https://www.tolvan.test/news");
  EXPECT_EQ(engine->loads, (std::vector<std::string>{"https://www.tolvan.test/news"}));
}

TEST_F(KWWebViewProviderTest, WithoutAKeyOnlyTheBridgeScript) {
  makeProvider();
  EXPECT_TRUE(engine->cookies.empty());
  EXPECT_EQ(engine->userScripts.size(), 1u);
  EXPECT_EQ(engine->applicationName, "Tolvan");
}

TEST_F(KWWebViewProviderTest, NavigationPolicyTable) {
  makeProvider();
  struct Row {
    const char* url;
    bool newWindow;
    NavigationPolicy policy;
    const char* handedOn;
  };
  // The publisher domains limit the bridge and not navigation, which is why plain.example is
  // allowed. A null last column means the address was handed to no one.
  const Row rows[] = {
      {"https://www.tolvan.test/a", false, NavigationPolicy::Allow, nullptr},
      {"http://plain.example/", false, NavigationPolicy::Allow, nullptr},
      {"about:blank", false, NavigationPolicy::Allow, nullptr},
      {"https://www.tolvan.test/refuse", false, NavigationPolicy::Cancel, nullptr},
      {"tolvan://deeplink?type=luckydraw", false, NavigationPolicy::Cancel,
       "deeplink:tolvan://deeplink?type=luckydraw"},
      {"mailto:someone@tolvan.test", false, NavigationPolicy::Cancel, nullptr},
      {"file:///etc/passwd", false, NavigationPolicy::Cancel, nullptr},
      {"itms-apps://apps.tolvan.test/x", false, NavigationPolicy::Cancel, nullptr},
      {"https://www.tolvan.test/other", true, NavigationPolicy::Cancel,
       "window:https://www.tolvan.test/other"},
  };
  for (const auto& row : rows) {
    // Emptied for each row, so a row is compared with its own hand-over only.
    opened.clear();
    NavigationAction action;
    action.url = row.url;
    action.newWindow = row.newWindow;
    EXPECT_EQ(engine->askPolicy(action), row.policy) << row.url;
    EXPECT_EQ(opened, row.handedOn ? std::vector<std::string>{row.handedOn} : std::vector<std::string>{})
        << row.url;
  }
  // Only the remembered flag is checked here, not the policy given for the frame.
  NavigationAction frame;
  frame.url = "https://ads.example/frame";
  frame.mainFrame = false;
  engine->askPolicy(frame);
  EXPECT_TRUE(provider->isLastURLRequestAnIFrame());
}

TEST_F(KWWebViewProviderTest, NavigationEventsAndSafeErrors) {
  makeProvider();
  provider->loadRequest("https://www.tolvan.test/news");
  engine->finishLoad("https://www.tolvan.test/news", "News");
  engine->failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "end", "fail:-1011"}));
  EXPECT_EQ(provider->title(), "News");

  EXPECT_TRUE(KWWebViewProvider::errorIsSafeToIgnore(platform::Error(platform::kURLErrorDomain, -999)));
  EXPECT_TRUE(KWWebViewProvider::errorIsSafeToIgnore(platform::Error("WebKitErrorDomain", 102)));
  EXPECT_TRUE(KWWebViewProvider::errorIsSafeToIgnore(platform::Error("WebKitErrorDomain", 204)));
  // The same code, -1004, is ignored only when the failing address has the store's scheme; without
  // that address it counts as a real failure.
  EXPECT_TRUE(KWWebViewProvider::errorIsSafeToIgnore(
      platform::Error(platform::kURLErrorDomain, -1004, json{{"NSErrorFailingURLKey", "itms-apps://x"}})));
  EXPECT_FALSE(KWWebViewProvider::errorIsSafeToIgnore(platform::Error(platform::kURLErrorDomain, -1004)));
}

TEST_F(KWWebViewProviderTest, ReadyStateEveryIntervalWithoutRepeats) {
  makeProvider();
  std::vector<std::string> states;
  const char* answers[] = {"\"loading\"", "\"loading\"", "\"interactive\"", "\"complete\""};
  size_t next = 0;
  // The answers are JSON text, quotes included. The index stops at 3, so each later look reads
  // "complete" again.
  engine->answerer = [&](const std::string&) { return std::string(answers[std::min<size_t>(next++, 3)]); };
  auto subscription =
      provider->readyState().subscribeNext([&](const std::string& s) { states.push_back(s); });
  runUntilIdle();
  EXPECT_TRUE(states.empty());  // the first look is after one interval
  // Five looks read loading, loading, interactive, complete, complete; with repeats dropped, three
  // states remain.
  for (int i = 0; i < 5; ++i) {
    advance(std::chrono::milliseconds(300));
    runUntilIdle();
  }
  EXPECT_EQ(states, (std::vector<std::string>{"loading", "interactive", "complete"}));
  subscription.dispose();
}

TEST_F(KWWebViewProviderTest, LoadTimeTracking) {
  makeProvider();
  provider->startTrackingURL("https://www.tolvan.test/news");
  // A stop for another address ends nothing and logs nothing; the measurement goes on until its
  // own address is stopped.
  provider->stopTrackingURL("https://www.tolvan.test/other");
  EXPECT_TRUE(provider->isTracking());
  provider->stopTrackingURL("https://www.tolvan.test/news");
  EXPECT_EQ(opened, (std::vector<std::string>{"time:https://www.tolvan.test/news"}));
  provider->startTrackingURL("https://www.tolvan.test/a");
  // Without an address the running measurement is ended whatever its page, and it is logged like
  // the other.
  provider->stopTracking();
  EXPECT_FALSE(provider->isTracking());
  EXPECT_EQ(opened.size(), 2u);
}

TEST(KWJSLiteralTest, ReadsBackWhatItWrote) {
  // The separators U+2028 and U+2029 are legal in JSON but ended a line in older JavaScript, so
  // they must be escaped. The last case gives its length, 6, since a plain C string would stop at
  // the zero byte.
  const std::string cases[] = {"",
                               "plain",
                               "quote \" and \\ back",
                               "line\nbreak",
                               "\xE2\x80\xA8sep\xE2\x80\xA9",
                               "'); alert(1); ('",
                               std::string("nul\0in", 6)};
  for (const auto& text : cases) {
    const std::string literal = kwJSStringLiteral(text);
    EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos);
    EXPECT_EQ(literal.find("\xE2\x80\xA9"), std::string::npos);
    auto back = platform::parseBoundedJSON(literal);
    ASSERT_TRUE(back && back->is_string()) << literal;
    EXPECT_EQ(back->get<std::string>(), text);
  }
  // Bad UTF-8 still makes one well-formed literal.
  EXPECT_TRUE(platform::parseBoundedJSON(kwJSStringLiteral("\xFF\xFE")).has_value());
}

}  // namespace
}  // namespace tolvan
