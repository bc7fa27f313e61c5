// The comments bar of the script's web view over the comment entry bar:
// offered only with the comments' maker, where the page and the bar lie
// while it is shown and after it is hidden, a page that asks twice, a
// request without an object, and a guest's tap on the box.
#include "comments/compose/KWRCTWebViewEntryBar.h"

#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeServices.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "rx/Subject.h"
#include "ui/theme/KWTheme.h"
#include "web/KWWebSessionTokensTestSupport.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/scriptview/KWRCTWebView.h"

namespace tolvan {
namespace {

constexpr const char* kEntryBarThread = "sg_7_forum_1045";

// Two sets of ports are in play: the web view's screen context gets the fixture's own, with the
// engine double, links and session tokens, while the composers' services and the bar's maker go
// into the hub's.
class KWRCTWebViewEntryBarTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Animations end at once, so the tests can compare final frames without waiting. The switch is
    // static and outlives the fixture, which is why TearDown turns it off again.
    platform::ui::Animation::setFinishImmediately(true);
    hub = KWTestHub::create();
    ports = std::make_shared<KWPorts>();
    ports->provide<platform::webview::WebEngineFactory>(
        std::make_shared<platform::webview::WebEngineDoubleFactory>());
    ports->provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
    ports->provide<KWWebSessionTokens>(tokens);
    auto services = std::make_shared<KWCommentComposeServices>();
    // Counts the login requests instead of presenting a screen, so a test can tell one request
    // from none or several.
    services->presentLoginViewControllerForGuest = [this] { ++guestLogins; };
    hub->ports().provide<KWCommentComposeServices>(services);
  }
  void TearDown() override {
    // The fixture lets go of the window and the view before the hub their context came from.
    window.reset();
    view.reset();
    hub.reset();
    platform::ui::Animation::setFinishImmediately(false);
    PlatformTest::TearDown();
  }
  void make(bool withMaker) {
    // The maker is provided before the view is made, so the view finds it in place from the start.
    if (withMaker)
      hub->ports().provide<KWRCTWebViewCommentsBarMaker>(std::make_shared<KWRCTWebViewEntryBarMaker>(hub));
    view = KWRCTWebView::make(KWScreenContext(hub, ports));
    // Sent only after the view exists, because a plain subject passes a value to those already
    // subscribed and does not repeat it later.
    token.sendNext("sso");
    auto root = std::make_shared<platform::ui::ViewController>();
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->addSubview(view);
    // The view is 600 points high in a window of 667, so a bar laid out against the window's
    // bottom instead of the view's would fail the frame checks.
    view->setFrame({0, 0, 375, 600});
    view->layoutIfNeeded();
  }
  void show(const std::optional<std::string>& thread) {
    view->showCommentsEntryBarWithThreadID(thread, platform::URL::parse("https://www.tolvan.test/comments"),
                                           101);
    runUntilIdle();
  }
  // The lower edge of the page itself, in the web view's coordinates: 600 when the page fills the
  // view, less when a bar takes the bottom.
  double pageBottom() { return view->provider()->view()->frame().maxY(); }
  size_t recognizers() { return view->gestureRecognizers().size(); }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWPorts> ports;
  std::shared_ptr<testing::KWWebTestSessionTokens> tokens =
      std::make_shared<testing::KWWebTestSessionTokens>();
  // A reference into tokens, so it has to be declared after it: members are initialised in the
  // order of their declaration.
  rx::Subject<std::string>& token = tokens->token;
  std::shared_ptr<KWRCTWebView> view;
  std::shared_ptr<platform::ui::Window> window;
  int guestLogins = 0;
};

TEST_F(KWRCTWebViewEntryBarTest, WithoutTheCommentsMakerTheCommentRequestsAreNotOffered) {
  make(false);
  EXPECT_FALSE(view->jsBridgeOperations() & KWJSBridgeHostShowCommentsEntryBar);
  EXPECT_FALSE(view->jsBridgeOperations() & KWJSBridgeHostHideCommentsEntryBar);
}

TEST_F(KWRCTWebViewEntryBarTest, TheBarTakesTheBottomWhileShownAndGivesItBackWhenHidden) {
  make(true);
  EXPECT_TRUE(view->jsBridgeOperations() & KWJSBridgeHostShowCommentsEntryBar);
  EXPECT_TRUE(view->jsBridgeOperations() & KWJSBridgeHostHideCommentsEntryBar);
  // Counted before the first show, so the checks below measure only what showing the bar adds,
  // whatever recognisers the view has of its own.
  const size_t before = recognizers();
  show(kEntryBarThread);
  auto bar = std::dynamic_pointer_cast<KWRCTWebViewEntryBar>(view->commentsBar());
  ASSERT_TRUE(bar);
  // The resting height plus one pixel. The page must end at 600 - barH, exactly where the bar's
  // frame begins, with neither a gap nor an overlap.
  const double barH = KWCommentEntryBar::kRestHeight + KWTheme::pixel();
  EXPECT_EQ(bar->entryBar()->threadID(), kEntryBarThread);
  EXPECT_EQ(bar->entryBar()->forumID(), 101u);
  EXPECT_DOUBLE_EQ(pageBottom(), 600 - barH);
  EXPECT_FALSE(bar->barView()->isHidden());
  EXPECT_EQ(bar->barView()->frame(), (platform::ui::Rect{0, 600 - barH, 375, barH}));
  EXPECT_EQ(recognizers(), before + 1);

  // Asked twice: one bar, one recogniser, the latest object.
  show("sg_7_forum_2046");
  EXPECT_EQ(view->commentsBar(), bar);
  EXPECT_EQ(bar->entryBar()->threadID(), "sg_7_forum_2046");
  EXPECT_EQ(recognizers(), before + 1);

  view->hideCommentsEntryBar();
  runUntilIdle();
  EXPECT_FALSE(view->commentObjectID());
  // Hiding keeps the bar object, which the test still holds, but the page gets the full 600 points
  // back and the added recogniser goes.
  EXPECT_DOUBLE_EQ(pageBottom(), 600);
  EXPECT_TRUE(bar->barView()->isHidden());
  EXPECT_EQ(recognizers(), before);
}

TEST_F(KWRCTWebViewEntryBarTest, ARequestWithoutAnObjectShowsNothingAndAGuestsTapAsksForTheLogin) {
  make(true);
  // A missing thread and an empty one are treated alike: neither makes a bar or moves the page.
  show(std::nullopt);
  show(std::string());
  EXPECT_FALSE(view->commentsBar());
  EXPECT_DOUBLE_EQ(pageBottom(), 600);

  show(kEntryBarThread);
  platform::ui::InputDriver driver(window);
  // The tap goes through the window like a real touch. It must reach the login callback once and
  // leave the input closed.
  ASSERT_TRUE(driver.tapAccessibilityId("KWCommentEntryBar.input"));
  runUntilIdle();
  EXPECT_EQ(guestLogins, 1);
  EXPECT_FALSE(view->commentsBar()->isInputActive());
}

}  // namespace
}  // namespace tolvan
