// The comment entry bar a page asks for under itself: where the page and the
// bar lie while it is shown and after it is hidden, a page that asks twice,
// a request without an object, and what a guest's taps reach.
#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestSupport.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWTheme.h"
#include "web/screens/KWWebScreenTestFixture.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using platform::webview::WebEngineDoubleFactory;

constexpr const char* kThread = "sg_7_forum_1045";

class KWWebViewCommentsBarTest : public testing::KWWebScreenTest {
 protected:
  // The comment services must be among the ports before the screen is made, since the bar is
  // created from the screen's context.
  void SetUp() override {
    KWWebScreenTest::SetUp();
    ports->provide<KWCommentComposeServices>(services);
    screen = KWViewController::make<KWWebViewController>(context());
    screen->setLoadURL("https://www.tolvan.test/comments", true);
    // No frame is given, so the screen keeps the one its navigation lays out, and the tests
    // measure against the window's 667.
    push(screen, std::nullopt);
  }
  // The screen goes first, while the window and the hub it was pushed into still exist.
  void TearDown() override {
    screen.reset();
    KWWebScreenTest::TearDown();
  }
  platform::ui::Rect pageFrame() { return screen->provider()->view()->frame(); }
  // The count on the screen's own view tells whether the tap that dismisses the input is attached.
  size_t recognizers() { return screen->view()->gestureRecognizers().size(); }
  // Stands for the page's request; the share address stays the same, and a null forum means a
  // thread without one.
  void show(const std::optional<std::string>& thread, std::optional<uint64_t> forum = 101) {
    screen->showCommentsEntryBarWithThreadID(thread, platform::URL::parse("https://www.tolvan.test/comments"),
                                             forum);
    runUntilIdle();
  }

  std::shared_ptr<testing::KWCommentComposeTestServices> services =
      std::make_shared<testing::KWCommentComposeTestServices>();
  std::shared_ptr<KWWebViewController> screen;
};

// Measures the page, the container and the recognisers before, during and after, so that a
// leftover of the bar shows up as a difference.
TEST_F(KWWebViewCommentsBarTest, TheBarTakesTheBottomWhileShownAndGivesItBackWhenHidden) {
  const uint32_t ops = screen->jsBridgeOperations();
  EXPECT_TRUE(ops & KWJSBridgeHostShowCommentsEntryBar);
  EXPECT_TRUE(ops & KWJSBridgeHostHideCommentsEntryBar);
  EXPECT_TRUE(ops & KWJSBridgeHostShowCommentsEntryBarAndList);
  const double top = KWThemedNavigationBar::requiredHeight();
  EXPECT_DOUBLE_EQ(pageFrame().maxY(), 667);
  const size_t before = recognizers();

  show(kThread);
  // The height at rest: no keyboard is up, so it takes nothing from the page beyond the bar
  // itself.
  const double barH = KWCommentEntryBar::kRestHeight + KWTheme::pixel();
  ASSERT_TRUE(screen->commentsBar());
  EXPECT_EQ(screen->commentObjectID(), kThread);
  EXPECT_EQ(screen->commentsBar()->threadID(), kThread);
  EXPECT_EQ(screen->commentsBar()->forumID(), 101u);
  EXPECT_EQ(screen->commentsBar()->mode(), 0u);
  EXPECT_DOUBLE_EQ(pageFrame().minY(), top);
  EXPECT_DOUBLE_EQ(pageFrame().maxY(), 667 - barH);
  EXPECT_FALSE(screen->bottomContainer()->isHidden());
  EXPECT_EQ(screen->bottomContainer()->frame(), (platform::ui::Rect{0, 667 - barH, 375, barH}));
  // The one more is the dismissing tap.
  EXPECT_EQ(recognizers(), before + 1);

  screen->hideCommentsEntryBar();
  runUntilIdle();
  EXPECT_FALSE(screen->commentObjectID());
  EXPECT_DOUBLE_EQ(pageFrame().maxY(), 667);
  EXPECT_TRUE(screen->bottomContainer()->isHidden());
  EXPECT_EQ(recognizers(), before);
  // Hiding what is not shown changes nothing.
  screen->hideCommentsEntryBar();
  // The bar object still exists here, so the second call runs through the whole method; the
  // attached flag keeps it from removing the recogniser twice.
  EXPECT_EQ(recognizers(), before);
}

// The second request must reuse the bar, its place in the container and its recogniser, and
// replace both thread and forum.
TEST_F(KWWebViewCommentsBarTest, APageThatAsksTwiceKeepsOneBarForTheLatestObject) {
  const size_t before = recognizers();
  show(kThread);
  auto bar = screen->commentsBar();
  show("sg_7_forum_2046", std::nullopt);
  EXPECT_EQ(screen->commentsBar(), bar);
  EXPECT_EQ(bar->threadID(), "sg_7_forum_2046");
  EXPECT_FALSE(bar->forumID());
  EXPECT_EQ(bar->mode(), 3u);  // no forum: no favourite button
  EXPECT_EQ(recognizers(), before + 1);
  // A second bar laid over the first would look right on the screen but count as two subviews.
  EXPECT_EQ(screen->bottomContainer()->subviews().size(), 1u);
}

// A missing thread and an empty one are refused alike, before the bar is made.
TEST_F(KWWebViewCommentsBarTest, ARequestWithoutAnObjectShowsNothing) {
  show(std::nullopt);
  show(std::string());
  EXPECT_FALSE(screen->commentObjectID());
  EXPECT_TRUE(screen->bottomContainer()->isHidden());
  EXPECT_DOUBLE_EQ(pageFrame().maxY(), 667);
  // And does not take away a bar that is shown.
  show(kThread);
  // The refused request leaves the earlier object in place instead of clearing it.
  show(std::nullopt);
  EXPECT_EQ(screen->commentObjectID(), kThread);
}

// Taps go through the window by accessibility identifier, so a bar that is hidden or covered would
// fail here too.
TEST_F(KWWebViewCommentsBarTest, AGuestsTapOnTheBoxAsksForTheLoginAndShareOpensTheSheet) {
  show(kThread);
  platform::ui::InputDriver driver(window);
  ASSERT_TRUE(driver.tapAccessibilityId("KWCommentEntryBar.input"));
  runUntilIdle();
  EXPECT_EQ(services->guestLogins, 1);
  // The input stays closed: the guest is sent to the login instead.
  EXPECT_EQ(screen->commentsBar()->inputState(), 0u);
  ASSERT_TRUE(driver.tapAccessibilityId("KWCommentEntryBar.share"));
  runUntilIdle();
  EXPECT_EQ(services->shares, (std::vector<std::string>{"https://www.tolvan.test/comments#7"}));
}

}  // namespace
}  // namespace tolvan
