// The web pages' routes: which addresses open a page screen, which are
// taken by the deep-link manager or refused, chat links inside the filter
// service, the page route's parameters, the page presented in a navigation
// controller of its own, and the VIP member page per region.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkNavigator.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"
#include "web/module/KWWebRouteMakers.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// The deep-link manager's screens, recorded.
class WebOpsNavigator : public KWDeeplinkNavigator {
 public:
  // Answers with one value, as a navigation that succeeded would, so a test can tell calls apart
  // by the recorded text alone.
  UnitSignal record(std::string what) {
    calls.push_back(std::move(what));
    return UnitSignal::just(rx::Unit{});
  }
  UnitSignal navigateToRoute(const std::string& route, const nlohmann::json& params) override {
    return record(route + " " + params.dump());
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& url) override {
    return record("web " + url);
  }
  UnitSignal navigateToGameAssistURL(const std::string& url) override { return record("assist " + url); }
  UnitSignal navigateToGameDeeplink(const KWDeeplinkGameDetailRequest&) override { return record("game"); }
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t) override { return record("tv"); }
  UnitSignal navigateToTolvanTVWithChannelAlias(const std::string&) override { return record("tv alias"); }
  UnitSignal navigateToTolvanLiveHome() override { return record("live"); }
  UnitSignal navigateToTolvanLiveCategories() override { return record("categories"); }
  UnitSignal navigateToTolvanLiveCategoryID(uint32_t) override { return record("category"); }
  UnitSignal navigateToChatPath(const nlohmann::json&) override { return record("chat"); }
  UnitSignal presentLoginViewControllerForGuest() override { return record("login"); }
  // Runs the block at once, so nothing that waits for the landing is left pending in a test.
  void setCustomLandingBlock(std::function<void()> block) override { block(); }
  std::vector<std::string> calls;
};

// Runs the real link routes and the real deep-link manager, and records at both ends: the
// navigator notes what the manager opened, and the page route notes the parameters each page was
// given. A test navigates by a route and then compares the two records.
class KWWebRoutesTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The configuration is shared by the whole process, so the previous one is kept for TearDown.
    // The edit below is made on a copy of its document.
    previous_ = platform::Configuration::current();
    nlohmann::json doc = previous_->document();
    doc["web"]["linkFilterURL"] = "https://link.tolvan.test/go";
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    deeplinks = KWManager::make<KWDeeplinkManager>(*hub);
    deeplinks->setNavigator(navigator);
    KWTestHub::install<KWDeeplinkManager>(*hub, deeplinks);
    // Only the link routes are registered, since the fixture supplies kKWWebPageRoute itself to
    // record what reaches it.
    kwAddWebLinkRoutes(ui->routes(), hub);
    ui->routes().addScreen(kKWWebPageRoute, [this](const KWWebPageParams& params) {
      pages.push_back({{"url", params.url},
                       {"addedSessionKey", params.addedSessionKey},
                       {"preferUIWebView", params.preferUIWebView},
                       {"hideBar", params.hideBar},
                       {"useURLAsFallbackTitle", params.useURLAsFallbackTitle}});
      auto page = KWViewController::make<KWViewController>();
      page->setTitle("Web Page");
      return page;
    });
    resetIn(KWSessionTypeUser);
  }
  void TearDown() override {
    // Takes the manager out of the hub and puts the configuration back before the base class tears
    // down, as the hub is still needed here.
    KWTestHub::install<KWDeeplinkManager>(*hub, std::shared_ptr<KWDeeplinkManager>());
    deeplinks.reset();
    platform::Configuration::setCurrent(previous_);
    UIManagerTest::TearDown();
  }
  // Subscribes and lets the push finish; the values the operation sent.
  int run(const UnitSignal& signal) {
    // Counts values only: a signal that ends empty gives 0. The subscription is held until
    // settle() has run, so the navigation is not cut short.
    int values = 0;
    auto subscription = signal.subscribeNext([&](const rx::Unit&) { ++values; });
    settle();
    return values;
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<WebOpsNavigator> navigator = std::make_shared<WebOpsNavigator>();
  std::shared_ptr<KWDeeplinkManager> deeplinks;
  std::vector<nlohmann::json> pages;
};

// Each row is opened by the link route and must end in one place: a page, a deep-link call or
// neither. The fifth address carries {"type":"tarpo_category","category_id":3} percent-encoded, so
// a plain https address becomes a request. The last four have other schemes and are taken without
// opening anything.
TEST_F(KWWebRoutesTest, WhichAddressesOpenAPage) {
  struct Row {
    const char* url;
    bool page;
    const char* deeplink;  // what the deep-link manager opened, if anything
  };
  const Row rows[] = {
      {"https://www.tolvan.test/news", true, nullptr},
      {"http://plain.tolvan.test/", true, nullptr},
      {"www.tolvan.test/no-scheme", true, nullptr},
      {"tolvan://deeplink?type=tarpo_category&category_id=7", false, "category"},
      {"https://www.tolvan.test/x?params=%7B%22type%22%3A%22tarpo_category%22%2C%22category_id%22%3A3%7D",
       false, "category"},
      {"mailto:someone@tolvan.test", false, nullptr},
      {"tel:+6561234567", false, nullptr},
      {"itms-apps://apps.tolvan.test/app/1", false, nullptr},
      {"otherapp://open", false, nullptr},
  };
  for (const auto& row : rows) {
    pages.clear();
    navigator->calls.clear();
    // One value comes in every row, also when the address is swallowed, so the two records below
    // are what tell the outcomes apart.
    EXPECT_EQ(run(ui->navigate(kKWWebLinkRoute, {.url = row.url})), 1) << row.url;
    EXPECT_EQ(pages.size(), row.page ? 1u : 0u) << row.url;
    if (row.page) {
      EXPECT_EQ(pages[0]["url"], row.url);
      EXPECT_EQ(pages[0]["useURLAsFallbackTitle"], false);
    }
    EXPECT_EQ(navigator->calls,
              row.deeplink ? std::vector<std::string>{row.deeplink} : std::vector<std::string>{})
        << row.url;
  }
}

// Building the signals must have no effect by itself, neither the deep-link check nor the push.
TEST_F(KWWebRoutesTest, TheCheckAndThePageWaitForTheSubscription) {
  auto deferred =
      ui->navigate(kKWWebLinkRoute, {.url = "tolvan://deeplink?type=tarpo_category&category_id=1"});
  auto page = ui->navigate(kKWWebLinkRoute, {.url = "https://www.tolvan.test/a"});
  // Gives any work queued too early the chance to run, so the empty records below prove that
  // nothing was started.
  settle();
  EXPECT_TRUE(navigator->calls.empty());
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(run(deferred), 1);
  EXPECT_EQ(navigator->calls, (std::vector<std::string>{"category"}));
  EXPECT_EQ(run(page), 1);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_NE(ui->frontMostNavigationController()->topViewController()->title().find("Web Page"),
            std::string::npos);
}

TEST_F(KWWebRoutesTest, ChatLinksGoInsideTheFilterService) {
  hub->setLocale("en");
  EXPECT_EQ(run(ui->navigate(kKWWebChatLinkRoute, {.url = "https://www.tolvan.test/news?a=1"})), 1);
  ASSERT_EQ(pages.size(), 1u);
  auto wrapped = platform::URL::parse(pages[0]["url"].get<std::string>());
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->scheme(), "https");
  EXPECT_EQ(wrapped->host(), "link.tolvan.test");
  EXPECT_EQ(wrapped->queryValue("p"), "km");
  // The inner "?a=1" must come back as part of this one value. If the address were not escaped
  // when merged, its query would mix with the service's own.
  EXPECT_EQ(wrapped->queryValue("url"), "https://www.tolvan.test/news?a=1");
  EXPECT_EQ(wrapped->queryValue("lang"), "en");
  EXPECT_EQ(pages[0]["addedSessionKey"], true);

  // A filter service set up on plain http is still reached over https: the
  // address it wraps carries the session key.
  nlohmann::json doc = platform::Configuration::current()->document();
  // Only the scheme differs from the fixture's setting, so the host and path checked below show
  // that nothing else of the base changes.
  doc["web"]["linkFilterURL"] = "http://link.tolvan.test/go";
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  // The first page has to go, or pages[0] would still be the one wrapped by the https setting.
  pages.clear();
  EXPECT_EQ(run(ui->navigate(kKWWebChatLinkRoute, {.url = "https://www.tolvan.test/news?a=1"})), 1);
  ASSERT_EQ(pages.size(), 1u);
  auto forced = platform::URL::parse(pages[0]["url"].get<std::string>());
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->scheme(), "https");
  EXPECT_EQ(forced->host(), "link.tolvan.test");
  EXPECT_EQ(forced->path(), "/go");

  // An app deep link in a chat is the deep-link manager's, not a page.
  pages.clear();
  EXPECT_EQ(run(ui->navigate(kKWWebChatLinkRoute, {.url = "tolvan://deeplink?type=luckydraw&gameid=2"})), 1);
  EXPECT_TRUE(pages.empty());
}

// The "params" here decode to {"type":"luckydraw"}, which the link route would try to read as a
// request. By the deep-link page route the address must open as a page, with no call recorded.
TEST_F(KWWebRoutesTest, DeepLinkPagesSkipTheCheckAndTheBridgeMayHideTheBar) {
  const std::string withParams = "https://www.tolvan.test/x?params=%7B%22type%22%3A%22luckydraw%22%7D";
  EXPECT_EQ(run(ui->navigate(kKWWebDeeplinkPageRoute, {.url = withParams})), 1);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(navigator->calls.empty());
  // With the bar or without it, a pushed page has no address for a title.
  for (bool hide : {true, false}) {
    pages.clear();
    EXPECT_EQ(run(ui->navigate(kKWWebLinkRoute, {.url = "https://www.tolvan.test/tab", .hideBar = hide})), 1);
    ASSERT_EQ(pages.size(), 1u);
    // Both values are tried, so a route that dropped the flag and left the default would fail for
    // one of them.
    EXPECT_EQ(pages[0]["hideBar"], hide);
    EXPECT_EQ(pages[0]["useURLAsFallbackTitle"], false);
  }
}

// Follows one presentation from the cold signal to the modal on screen, then puts a second one
// over it.
TEST_F(KWWebRoutesTest, APresentedPageComesInANavigationControllerOfItsOwn) {
  auto* from = ui->frontMostNavigationController();
  ASSERT_TRUE(from);
  // Nothing before the subscription; no special-address check: the address
  // is the page's as it stands.
  const std::string url = "https://www.tolvan.test/html/tos_en.html";
  auto present = ui->navigate(kKWWebPresentRoute, {.url = url});
  settle();
  EXPECT_FALSE(from->presentedViewController());
  int values = 0;
  bool completed = false;
  // The error handler is empty because a failure shows below anyway: no value and no completion.
  auto subscription = present.subscribe([&](const rx::Unit&) { ++values; }, [](const platform::Error&) {},
                                        [&] { completed = true; });
  settle();
  EXPECT_EQ(values, 1);
  EXPECT_TRUE(completed);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]["url"], url);
  // The presenting route passes the address alone, so these two are the defaults of
  // KWWebPageParams. A pushed link page sets the title flag to false, which is why it is true only
  // here.
  EXPECT_EQ(pages[0]["addedSessionKey"], false);
  EXPECT_EQ(pages[0]["useURLAsFallbackTitle"], true);
  // The presented controller must be the app's own navigation type, holding just the page as its
  // root.
  auto* modal = dynamic_cast<KWNavigationViewController*>(from->presentedViewController().get());
  ASSERT_TRUE(modal);
  ASSERT_EQ(modal->viewControllers().size(), 1u);
  EXPECT_NE(modal->topViewController()->title().find("Web Page"), std::string::npos);
  EXPECT_EQ(from->viewControllers().size(), 1u);  // nothing pushed under it

  // A second page while the first is up comes over it, from the front-most
  // navigation controller: the presented one.
  EXPECT_EQ(run(ui->navigate(kKWWebPresentRoute, {.url = url})), 1);
  // The second page hangs on the modal and not on the first controller, because the front-most
  // controller is looked up again at each subscription.
  EXPECT_TRUE(dynamic_cast<KWNavigationViewController*>(modal->presentedViewController().get()));
}

// The routes are registered once and the region changes between rows, so the check has to happen
// at navigation time. Elsewhere than "VN" the route must fail with an error, not end quietly.
TEST_F(KWWebRoutesTest, TheVipMemberPageIsVietnamsAlone) {
  struct Row {
    const char* region;
    bool page;
  };
  for (const Row& row : {Row{"VN", true}, Row{"SG", false}, Row{"TW", false}, Row{"TH", false}}) {
    pages.clear();
    hub->manuallySetRegion(row.region);
    std::optional<platform::Error> failure;
    int values = 0;
    // Both outcomes are captured, as a refused region is told from an empty signal only by its
    // error.
    auto subscription =
        ui->navigate(kKWVipMemberRoute)
            .subscribe([&](const rx::Unit&) { ++values; }, [&](const platform::Error& e) { failure = e; });
    settle();
    EXPECT_EQ(pages.size(), row.page ? 1u : 0u) << row.region;
    if (row.page) {
      // Stops the test before pages[0] is read from an empty list; the EXPECT above would let it
      // go on.
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(values, 1);
      EXPECT_FALSE(failure);
      EXPECT_EQ(pages[0]["url"], "https://member-vn.tolvan.test/mobile");
      EXPECT_EQ(pages[0]["preferUIWebView"], true);
      // The route leaves this flag at its default, so the page screen is told that the address
      // carries no key yet.
      EXPECT_EQ(pages[0]["addedSessionKey"], false);
    } else {
      ASSERT_TRUE(failure) << row.region;
      // Checks domain and code together, so an error of another kind with the same number would
      // not pass.
      EXPECT_TRUE(failure->is(KWErrorUtility::nilResultError().domain(), KWClientErrorNilResult));
    }
  }
}

}  // namespace
}  // namespace tolvan
