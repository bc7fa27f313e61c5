// The script's web view over the engine double: the order of loads across
// providers, handler calls, pull to refresh, failures, the content process
// ending, the assistant page's parameters and its failure event.
#include "web/scriptview/KWRCTWebView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/KWGameAssistManager.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWErrorUtility.h"
#include "web/KWWebSessionTokensTestSupport.h"
#include "web/KWWebViewProviderLinksTestSupport.h"

namespace tolvan {
namespace {

using nlohmann::json;
using platform::webview::WebEngineDouble;
using platform::webview::WebEngineDoubleFactory;

class KWRCTWebViewTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge(
        {{"web", {{"publisherDomains", {"tolvan.test"}}}}, {"games", {{"assistUserPrefix", "AbCdE12345"}}}});
    platform::Configuration::setCurrent(config);
    platform::ui::Animation::setFinishImmediately(true);
    hub = KWTestHub::create();
    hub->setLocale("en");
    KWTestHub::install<KWGameAssistManager>(*hub, KWManager::make<KWGameAssistManager>(*hub));
    ports = std::make_shared<KWPorts>();
    ports->provide<platform::webview::WebEngineFactory>(factory);
    ports->provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
    ports->provide<KWWebSessionTokens>(tokens);
  }
  void TearDown() override {
    view.reset();
    KWTestHub::install<KWGameAssistManager>(*hub, std::shared_ptr<KWGameAssistManager>());
    hub.reset();
    platform::ui::Animation::setFinishImmediately(false);
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  void make() {
    view = KWRCTWebView::make(KWScreenContext(hub, ports));
    view->setEventSender([this](const std::string& event, const json& body) {
      events.push_back({event, body});
    });
    view->setFrame({0, 0, 375, 600});
  }
  // The view's first provider (its token request answered).
  void makeWithProvider() {
    make();
    token.sendNext("sso");
    ASSERT_TRUE(view->provider());
  }
  WebEngineDouble& engine() { return *factory->last(); }
  size_t count(const std::string& event) const {
    size_t n = 0;
    for (const auto& e : events) n += e.first == event;
    return n;
  }
  void switchTheme() {
    auto themes = KWThemeManager::sharedInstance();
    themes->setCurrentThemeType(themes->currentThemeType() == KWThemeTypeDark ? KWThemeTypeLight
                                                                              : KWThemeTypeDark);
    runUntilIdle();
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<WebEngineDoubleFactory> factory = std::make_shared<WebEngineDoubleFactory>();
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWPorts> ports;
  std::shared_ptr<testing::KWWebTestSessionTokens> tokens =
      std::make_shared<testing::KWWebTestSessionTokens>();
  rx::Subject<std::string>& token = tokens->token;
  rx::Subject<std::string>& key = tokens->key;
  std::shared_ptr<KWRCTWebView> view;
  std::vector<std::pair<std::string, json>> events;
};

TEST_F(KWRCTWebViewTest, LoadsWaitForTheFirstProviderAndANewProviderLoadsOnlyTheLatestAddress) {
  make();
  view->setLoadURL("");
  view->setAssistURL("");
  EXPECT_TRUE(view->loadURL().empty());
  view->setLoadURL("https://www.tolvan.test/a");
  view->setLoadURL("https://www.tolvan.test/b");
  EXPECT_FALSE(view->provider());
  bool answered = false;
  view->callHandler("Ping", json{{"n", 1}}, [&](const json&) { answered = true; });
  token.sendNext("sso");
  ASSERT_TRUE(view->provider());
  auto first = factory->last();
  EXPECT_EQ(first->loads, (std::vector<std::string>{"https://www.tolvan.test/b"}));
  size_t pings = 0;
  for (const auto& script : first->evaluated) pings += script.find("\"Ping\"") != std::string::npos;
  EXPECT_EQ(pings, 1u);

  switchTheme();
  auto second = factory->last();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->loads, (std::vector<std::string>{"https://www.tolvan.test/b"}));
  for (const auto& script : second->evaluated) EXPECT_EQ(script.find("\"Ping\""), std::string::npos);
  // The script's own load counts as the latest.
  view->sendRequestWithURL("https://www.tolvan.test/c");
  switchTheme();
  EXPECT_EQ(factory->last()->loads, (std::vector<std::string>{"https://www.tolvan.test/c"}));
  EXPECT_FALSE(answered);
}

TEST_F(KWRCTWebViewTest, NavigationEventsTitlesAndTheOneAfterAppearEvent) {
  makeWithProvider();
  view->layoutIfNeeded();
  view->setNeedsLayout();
  view->layoutIfNeeded();
  advance(std::chrono::milliseconds(150));
  runUntilIdle();
  EXPECT_EQ(count("onAfterViewAppears"), 1u);
  EXPECT_EQ(view->currentURL(), "");

  view->setLoadURL("https://www.tolvan.test/news");
  engine().commitLoad("https://www.tolvan.test/news");
  EXPECT_EQ(count("onLoadingStart"), 1u);
  EXPECT_TRUE(view->isLoadingIndicatorRunning());
  engine().answerer = [](const std::string& script) {
    return script == "document.readyState" ? std::string("\"interactive\"") : std::string("null");
  };
  advance(std::chrono::milliseconds(300));
  runUntilIdle();
  EXPECT_FALSE(view->isLoadingIndicatorRunning());
  engine().finishLoad("https://www.tolvan.test/news", "News");
  EXPECT_EQ(view->title(), "News");
  EXPECT_EQ(events.back().first, "onLoadingFinish");

  view->setWebViewNavigationStateWithTitle(std::nullopt, true);
  EXPECT_EQ(events.back(),
            (std::pair<std::string, json>{"onLoadingFinish", {{"title", ""}, {"isHome", true}}}));
  EXPECT_EQ(events[events.size() - 2].second, (json{{"title", ""}}));
}

TEST_F(KWRCTWebViewTest, PullToRefreshByAddressAndByTheBridgeKeepTheirFirstTrigger) {
  makeWithProvider();
  auto* scroll = view->provider()->scrollView();
  view->setLoadURL("https://www.tolvan.test/guide/7?pulltorefresh");
  engine().finishLoad("https://www.tolvan.test/guide/7?pulltorefresh&page=2");
  EXPECT_EQ(view->pullToRefreshState(), 2u);
  ASSERT_TRUE(kwHasPullToRefresh(*scroll));
  // The bridge's wish changes the state but keeps the address's trigger.
  view->setEnablePullToRefreshForBridge(true);
  EXPECT_EQ(view->pullToRefreshState(), 1u);
  kwStartLoading(*scroll, false, true);
  EXPECT_EQ(engine().loads.back(), "https://www.tolvan.test/guide/7?pulltorefresh&page=2");
  // Turned on by the page, it stays across pages without the key.
  engine().finishLoad("https://www.tolvan.test/plain");
  EXPECT_EQ(view->pullToRefreshState(), 1u);
  EXPECT_TRUE(kwHasPullToRefresh(*scroll));
  view->setEnablePullToRefreshForBridge(false);
  EXPECT_FALSE(kwHasPullToRefresh(*scroll));
  EXPECT_EQ(view->pullToRefreshState(), 0u);
}

TEST_F(KWRCTWebViewTest, FailuresCancelledLoadsAndTheEndOfTheContentProcess) {
  makeWithProvider();
  view->setAssistURL("https://www.tolvan.test/assist/7");
  view->setLoadURL("https://www.tolvan.test/news");
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorCancelled));
  EXPECT_EQ(count("onLoadingError"), 0u);
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(*view), nullptr);
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse,
                                    json{{platform::kLocalizedDescriptionKey, "bad reply"}}));
  ASSERT_EQ(count("onLoadingError"), 1u);
  EXPECT_EQ(events.back().second, (json{{"domain", platform::kURLErrorDomain},
                                        {"code", platform::kURLErrorBadServerResponse},
                                        {"desc", "bad reply"}}));
  EXPECT_EQ(view->title(), "Page not available");
  EXPECT_FALSE(view->isLoadingIndicatorRunning());

  const size_t before = engine().loads.size();
  engine().terminate();
  ASSERT_EQ(engine().loads.size(), before + 1);
  EXPECT_EQ(engine().loads.back(), "https://www.tolvan.test/news");  // the plain page first
}

TEST_F(KWRCTWebViewTest, TheAssistantPageGetsItsParametersOnlyOnThePublishersPagesAndAFailedKeyIsReported) {
  makeWithProvider();
  view->setAssistURL("https://www.tolvan.test/assist/7?lang=th");
  EXPECT_TRUE(engine().loads.empty());  // waiting for the token and the key
  token.sendNext("sso");
  key.sendNext("web-key");
  ASSERT_EQ(engine().loads.size(), 1u);
  const auto loaded = *platform::URL::parse(engine().loads.back());
  std::map<std::string, std::string> query;
  for (const auto& item : loaded.queryItems()) query[item.name] = item.value.value_or("");
  EXPECT_EQ(query.at("lang"), "th");  // the page's own value stays
  EXPECT_EQ(query.at("hb"), "true");
  EXPECT_EQ(query.count("zubsn"), 1u);

  // A page elsewhere never gets the user's parameters.
  view->setAssistURL("https://assist.example.org/page");
  token.sendNext("sso");
  key.sendNext("web-key");
  const std::string foreign = engine().loads.back();
  EXPECT_EQ(foreign.find("zubsn"), std::string::npos) << foreign;
  EXPECT_EQ(foreign.find("sk="), std::string::npos) << foreign;
  EXPECT_NE(foreign.find("hb=true"), std::string::npos) << foreign;

  // No key to be had: the indicator stops and the script hears of it.
  view->setAssistURL("https://www.tolvan.test/assist/8");
  EXPECT_TRUE(view->isLoadingIndicatorRunning());
  token.sendError(KWErrorUtility::wrongSessionError());
  EXPECT_FALSE(view->isLoadingIndicatorRunning());
  EXPECT_EQ(events.back().first, "onLoadingError");
}

TEST_F(KWRCTWebViewTest, LogLinesNameTheAddressWithoutItsQuery) {
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {{"https://www.tolvan.test/assist/7?sk=abc&zubsn=x#top", "https://www.tolvan.test/assist/7"},
               {"https://www.tolvan.test/p#a?b", "https://www.tolvan.test/p"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(KWRCTWebView::loggableURL(c.url), c.logged);
}

}  // namespace
}  // namespace tolvan
