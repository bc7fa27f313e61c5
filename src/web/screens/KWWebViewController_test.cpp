/*
 * Runs the browser screen against a web engine double, so no page is really fetched. The tests
 * open an address on a navigation stack, then play the engine's part (finish, fail or lose a load)
 * and read back the screen's title, state and bar, along with the loads and scripts the engine
 * recorded. Time moves only when a test advances it, so a transition or a poll is stepped first
 * and the outcome read after. Some tests call the screen's methods directly; others go through an
 * input driver, which needs the window laid out to find and hit views.
 */
#include "web/screens/KWWebViewController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWWebLoadingView.h"
#include "web/screens/KWWebScreenTestFixture.h"

namespace tolvan {
namespace {

using platform::webview::WebEngineDouble;
using platform::webview::WebEngineDoubleFactory;

class KWWebViewControllerTest : public testing::KWWebScreenTest {
 protected:
  // Drops the test's own reference before the base fixture is torn down, so this member does not
  // keep the screen alive past what it was built on.
  void TearDown() override {
    screen.reset();
    KWWebScreenTest::TearDown();
  }
  // The address is set before the push, so the screen has its page when it appears. Passing true
  // says the session key is already dealt with: the sites registry adds nothing, and the engine
  // gets the address exactly as the test wrote it.
  void open(const std::string& url, KWWebViewController::Options options = {}) {
    screen = KWViewController::make<KWWebViewController>(context(), options);
    screen->setLoadURL(url, true);
    push(screen);
  }
  // Looked up anew on each call, so it follows the factory's latest engine. Call it after open(),
  // and not for the first screen once a second one has made its own engine.
  WebEngineDouble& engine() { return *factory->last(); }

  // Held beside the navigation stack, so the screen outlives its pop and comparing its pointer
  // with the top controller stays valid.
  std::shared_ptr<KWWebViewController> screen;
};

TEST_F(KWWebViewControllerTest, LoadsShowsTheTitleAndStopsLoadingWhenReady) {
  open("https://www.tolvan.test/news");
  EXPECT_EQ(engine().loads, (std::vector<std::string>{"https://www.tolvan.test/news"}));
  // Either sign will do here, a running animation or a visible view, since the exact moment the
  // animation starts is not what is tested.
  EXPECT_TRUE(screen->loadingView()->isAnimating() || !screen->loadingView()->isHidden());
  EXPECT_EQ(screen->title(), "https://www.tolvan.test/news");  // the fallback until the page's title
  // The page sees the app, as a web view (what the static-file cache goes by).
  EXPECT_EQ(engine().applicationName.rfind("TolvanZub/", 0), 0u) << engine().applicationName;
  EXPECT_NE(engine().applicationName.find("; WebView)"), std::string::npos) << engine().applicationName;

  // Answers are JSON text, hence the quotes inside the string. Scripts other than the ready state
  // query get null.
  engine().answerer = [](const std::string& script) {
    return script == "document.readyState" ? std::string("\"interactive\"") : std::string("null");
  };
  // Lets the ready state watch ask the page. "interactive" is enough to stop the animation:
  // finishLoad has not been called yet.
  advance(std::chrono::milliseconds(300));
  runUntilIdle();
  EXPECT_FALSE(screen->loadingView()->isAnimating());

  engine().finishLoad("https://www.tolvan.test/news", "Tolvan News");
  EXPECT_EQ(screen->title(), "Tolvan News");
  EXPECT_EQ(screen->navBar()->title(), "Tolvan News");
  EXPECT_EQ(screen->state(), 0u);
}

// A site that needs the session key gets the address with the key: a page
// without a title of its own must not show it as the screen's title.
TEST_F(KWWebViewControllerTest, TheAddressAsTitleNeverShowsItsQuery) {
  open("https://www.tolvan.test/news?session_key=SECRETKEY&region=SG&lang=en#top");
  EXPECT_EQ(screen->title(), "https://www.tolvan.test/news");
  // The title follows the page the engine ended on, not the address first opened, and the
  // "user:pw@" part goes along with the query.
  engine().finishLoad("https://user:pw@www.tolvan.test/later?session_key=SECRETKEY");
  EXPECT_EQ(screen->title(), "https://www.tolvan.test/later");
  EXPECT_EQ(screen->navBar()->title().find("SECRETKEY"), std::string::npos);
  // Text that is no proper address is still cut at its question mark, so a key cannot slip through
  // when parsing fails.
  EXPECT_EQ(KWWebViewController::fallbackTitleForURL("not a url?session_key=SECRETKEY"), "not a url");
}

TEST_F(KWWebViewControllerTest, FailureShowsTheErrorViewAndRefreshLoadsAgain) {
  open("https://www.tolvan.test/broken");
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorCancelled));
  EXPECT_EQ(screen->state(), 0u);  // a cancelled load is no failure

  // The error names no address, so the refresh below falls back on the page that was opened: the
  // second load.
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse));
  EXPECT_EQ(screen->state(), 1u);
  EXPECT_FALSE(screen->errorView()->isHidden());
  EXPECT_TRUE(screen->provider()->view()->isHidden());
  EXPECT_EQ(screen->title(), "Page not available");

  screen->errorView()->didTapRefresh();
  EXPECT_EQ(screen->state(), 0u);
  EXPECT_EQ(engine().loads.size(), 2u);
  EXPECT_TRUE(screen->errorView()->isHidden());

  // A page the user went on to fails: the refresh tries that page again.
  engine().failLoad(
      platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse,
                      nlohmann::json{{"NSErrorFailingURLKey", "https://www.tolvan.test/later"}}));
  // The third load takes its address from the error's NSErrorFailingURLKey, not from the address
  // the screen was opened with.
  screen->errorView()->didTapRefresh();
  EXPECT_EQ(engine().loads.back(), "https://www.tolvan.test/later");

  // Recovery goes by the address given to setLoadURL, so the fourth load is "broken" again
  // although "later" was the last one requested.
  engine().terminate();
  EXPECT_EQ(engine().loads.size(), 4u);  // a lost content process loads the page again
  EXPECT_EQ(engine().loads.back(), "https://www.tolvan.test/broken");
}

// While the failure's HUD shows, the person reads the error view alone
// (nothing that says the page failed lies over it) and can still go back.
TEST_F(KWWebViewControllerTest, AFailedPageShowsItsErrorViewAloneWithBackInReach) {
  open("https://www.tolvan.test/broken");
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse));
  window->layoutIfNeeded();
  runUntilIdle();
  platform::ui::InputDriver driver(window);
  const auto errorArea = driver.visibleRect(*screen->errorView());
  // A null rectangle would overlap nothing and let the loop below pass without testing anything.
  ASSERT_FALSE(errorArea.isNull());
  for (auto* text : driver.findAllByText(localizedPhraseForKey("ky_error_web_page_failed_to_load")))
    EXPECT_FALSE(driver.visibleRect(*text).intersects(errorArea));
  EXPECT_TRUE(driver.findByText(localizedPhraseForKey("ky_label_spin_refresh")));

  // The refresh brings the page back without the old failure's message.
  ASSERT_TRUE(driver.tapText(localizedPhraseForKey("ky_label_spin_refresh")));
  runUntilIdle();
  EXPECT_EQ(screen->state(), 0u);
  EXPECT_FALSE(driver.findByText(localizedPhraseForKey("ky_error_web_page_failed_to_load")));

  // Failed again: back leaves at once.
  engine().failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse));
  // The error view has just come back, so the layout is brought up to date before the driver looks
  // for the back button.
  window->layoutIfNeeded();
  runUntilIdle();
  ASSERT_TRUE(driver.tapAccessibilityId(KWThemedNavigationBar::kBackButtonID));
  runUntilIdle();
  EXPECT_NE(nav->topViewController(), screen.get());
}

TEST_F(KWWebViewControllerTest, PullToRefreshFromTheAddressAndFromTheBridge) {
  open("https://www.tolvan.test/news?pulltorefresh=1");
  engine().finishLoad("https://www.tolvan.test/news?pulltorefresh=1");
  auto* scroll = screen->provider()->scrollView();
  // 2 means the address asked for pull to refresh, 1 that the page did through the bridge, 0 that
  // it is off.
  EXPECT_EQ(screen->pullToRefreshState(), 2u);
  ASSERT_TRUE(kwHasPullToRefresh(*scroll));
  // Fires the pull's trigger without a gesture. In state 2 that loads the address again, so the
  // count goes from 1 to 2.
  kwStartLoading(*scroll, false, true);
  EXPECT_EQ(engine().loads.back(), "https://www.tolvan.test/news?pulltorefresh=1");
  EXPECT_EQ(engine().loads.size(), 2u);

  // The new address lacks the query key, so what the previous address turned on is taken away.
  engine().finishLoad("https://www.tolvan.test/plain");
  EXPECT_EQ(screen->pullToRefreshState(), 0u);
  EXPECT_FALSE(kwHasPullToRefresh(*scroll));

  screen->setEnablePullToRefreshForBridge(true);
  EXPECT_EQ(screen->pullToRefreshState(), 1u);
  // In state 1 the same trigger calls the page's own handler and leaves the refreshing to the
  // page.
  kwStartLoading(*scroll, false, true);
  EXPECT_NE(engine().evaluated.back().find("_callHandler(\"OnPullToRefresh\""), std::string::npos);
  engine().finishLoad("https://www.tolvan.test/plain2");
  EXPECT_EQ(screen->pullToRefreshState(), 1u);  // the page's own choice stays
  screen->setEnablePullToRefreshForBridge(false);
  EXPECT_FALSE(kwHasPullToRefresh(*scroll));
}

TEST_F(KWWebViewControllerTest, PullingThePageDownCallsThePagesHandler) {
  open("https://www.tolvan.test/news");
  engine().finishLoad("https://www.tolvan.test/news");
  screen->setEnablePullToRefreshForBridge(true);
  platform::ui::InputDriver driver(window);
  auto* page = driver.findByAccessibilityId(KWWebViewController::kPageID);
  ASSERT_TRUE(page);
  // The start point is given in the page's coordinates and converted for the driver, which drags
  // in the window's.
  const auto from = page->convertPoint({180, 40}, nullptr);
  driver.drag(from, {from.x, from.y + 260}, 0.6, 20);
  advance(std::chrono::seconds(1));  // the page springs back: the pull is let go
  runUntilIdle();
  bool called = false;
  // Searches all the scripts, as others may have run after the handler call and the last one need
  // not be it.
  for (const auto& script : engine().evaluated) called |= script.find("OnPullToRefresh") != std::string::npos;
  EXPECT_TRUE(called);
  // Page scrolls went to the engine while the finger moved.
  EXPECT_FALSE(engine().scrolls.empty());
}

TEST_F(KWWebViewControllerTest, AuthorOnlyToggleReplacesCloseAndCallsThePage) {
  open("https://www.tolvan.test/thread");
  EXPECT_TRUE(screen->navBar()->hasRightBtn());
  // A web state of 1 starts the toggle switched on, so the tap below turns it off.
  screen->showAuthorOnlyButton(true, 1.0);
  EXPECT_TRUE(screen->showsAuthorOnly());
  EXPECT_TRUE(screen->authorOnlyOn());
  EXPECT_TRUE(screen->navBar()->hasRightBorderedBtn());
  screen->didTapAuthorOnly();
  EXPECT_FALSE(screen->authorOnlyOn());
  EXPECT_NE(engine().evaluated.back().find("OnForumV2AuthorOnlyToggle"), std::string::npos);
  // The page is told the new value, not the old one. The backslash belongs to the expected text:
  // the JSON travels as a quoted string inside the script.
  EXPECT_NE(engine().evaluated.back().find("author_only\\\":false"), std::string::npos);
  screen->showAuthorOnlyButton(false, std::nullopt);
  EXPECT_TRUE(screen->navBar()->hasRightBtn());
  EXPECT_FALSE(screen->navBar()->hasRightBorderedBtn());
}

TEST_F(KWWebViewControllerTest, BackGoesBackInThePageThenPops) {
  open("https://www.tolvan.test/a");
  engine().finishLoad("https://www.tolvan.test/a");
  engine().finishLoad("https://www.tolvan.test/b");
  // Two finished pages make a history of a, then b. The first back is spent inside the page and
  // leaves the screen on top; with nothing left to go back to, the second pops it.
  screen->didTapBack();
  EXPECT_EQ(engine().backs, 1);
  EXPECT_EQ(nav->topViewController(), screen.get());
  screen->didTapBack();
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_NE(nav->topViewController(), screen.get());
}

TEST_F(KWWebViewControllerTest, CloseFromTheBridgePops) {
  open("https://www.tolvan.test/a");
  screen->closableVCDidTapClose(screen.get());
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_NE(nav->topViewController(), screen.get());
}

TEST_F(KWWebViewControllerTest, AModalPageHasNoBackButtonAndItsCloseDismissesIt) {
  open("https://www.tolvan.test/a");
  EXPECT_TRUE(screen->navBar()->backBtn() && !screen->navBar()->backBtn()->isHidden());  // pushed: back

  auto modal = KWViewController::make<KWWebViewController>(context());
  modal->setLoadURL("https://www.tolvan.test/html/tos_en.html", true);
  // The modal page is the root of its own navigation controller, so there is nothing under it to
  // go back to and close is the only way out.
  nav->presentViewController(KWNavigationViewController::create(modal), true, {});
  advance(std::chrono::seconds(1));
  runUntilIdle();
  ASSERT_TRUE(modal->isViewLoaded());
  ASSERT_TRUE(modal->navBar());
  // No button at all and a hidden one count alike.
  EXPECT_TRUE(!modal->navBar()->backBtn() || modal->navBar()->backBtn()->isHidden());
  EXPECT_EQ(modal->navBar()->title(), "https://www.tolvan.test/html/tos_en.html");
  ASSERT_TRUE(modal->navBar()->hasRightBtn());

  // Its close button (the page's "close_window" as well) dismisses the whole
  // presentation, leaving the pushed page where it was.
  modal->navBar()->tappedRightBtn();
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_FALSE(nav->presentedViewController());
  EXPECT_EQ(nav->topViewController(), screen.get());
}

TEST_F(KWWebViewControllerTest, AStorePageGoesWhenTheAppGoesInactive) {
  struct Row {
    const char* url;
    bool goes;
  };
  const Row rows[] = {
      {"https://www.tolvan.test/news", false},
      {"https://apps.tolvan.test/app/id1234", true},
      {"https://m.apps.tolvan.test/app/id1234", true},  // a host under the store's
      // Hosts that merely contain the store's name are other sites.
      {"https://apps.tolvan.test.example/app/id1234", false},
      {"https://myapps.tolvan.test/app/id1234", false},
      {"https://www.tolvan.test/?next=apps.tolvan.test", false},
  };
  for (const auto& row : rows) {
    open(row.url);
    platform::ui::Application::shared().resignActive();
    // No time is advanced here: the screen has to leave without an animation.
    runUntilIdle();
    platform::ui::Application::shared().becomeActive();
    EXPECT_EQ(nav->topViewController() != screen.get(), row.goes) << row.url;
    if (row.goes) EXPECT_EQ(nav->viewControllers().size(), 1u);
  }
}

TEST_F(KWWebViewControllerTest, OrientationsAndPortraitAgainOnLeaving) {
  open("https://www.tolvan.test/a");
  EXPECT_EQ(screen->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMaskAll);
  // The navigation controller answers with its top screen's orientations, which is how the option
  // reaches the device.
  EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMaskAll);
  KWWebViewController::Options portraitOnly;
  portraitOnly.allowBothOrientations = false;
  // This screen is never pushed: the answer depends on its options alone, not on being shown.
  EXPECT_EQ(
      KWViewController::make<KWWebViewController>(context(), portraitOnly)->supportedInterfaceOrientations(),
      platform::ui::InterfaceOrientationMaskPortrait);

  // Read on its side, then left: the device stands upright again for the
  // portrait screen under it.
  auto& device = platform::ui::Device::current();
  device.setOrientation(platform::ui::DeviceOrientationLandscapeLeft);
  int announced = 0;
  // Registered after the turn to landscape, so the one change counted is the turn back to
  // portrait.
  auto observer = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kDeviceOrientationDidChangeNotification, nullptr,
      [&](const platform::Notification&) { ++announced; });
  screen->didTapBack();
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_NE(nav->topViewController(), screen.get());
  EXPECT_EQ(device.orientation(), platform::ui::DeviceOrientationPortrait);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMaskPortrait);
  // The device is shared by the whole process, so it is put back for the tests that follow.
  device.reset();
}

}  // namespace
}  // namespace tolvan
