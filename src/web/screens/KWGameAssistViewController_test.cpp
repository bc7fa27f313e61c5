// The assistant page's two looks: full screen under the black status strip
// while the page shows, the bar and the default status bar on a failure.
#include "web/screens/KWGameAssistViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWNoNetworkView.h"
#include "web/screens/KWWebScreenTestFixture.h"

namespace tolvan {
namespace {

using platform::ui::StatusBarStyle;

class KWGameAssistScreenTest : public testing::KWWebScreenTest {
 protected:
  void SetUp() override {
    KWWebScreenTest::SetUp();
    screen = KWViewController::make<KWGameAssistViewController>(context());
    screen->setLoadURL("https://www.tolvan.test/assist/7?hb=true", true);
    push(screen);
  }
  void TearDown() override {
    screen.reset();
    KWWebScreenTest::TearDown();
  }
  void layout() {
    screen->view()->setNeedsLayout();
    screen->view()->layoutIfNeeded();
  }

  std::shared_ptr<KWGameAssistViewController> screen;
};

TEST_F(KWGameAssistScreenTest, FullScreenWhileThePageShowsAndTheBarOnAFailureUntilARetrySucceeds) {
  auto& engine = *factory->last();
  const double strip = platform::ui::Screen::main().statusBarHeight();
  // Shown: no bar, light status bar, the strip over the status bar and the
  // page right below it; the address never becomes the title.
  EXPECT_EQ(screen->title(), "Game Assistant");
  EXPECT_TRUE(screen->navBar()->isHidden());
  EXPECT_EQ(screen->preferredStatusBarStyle(), StatusBarStyle::LightContent);
  EXPECT_EQ(screen->statusBarOverlay()->frame(), (platform::ui::Rect{0, 0, 375, strip}));
  EXPECT_EQ(screen->provider()->view()->frame().minY(), strip);
  EXPECT_EQ(screen->provider()->view()->frame().height(),
            667 - strip - platform::ui::Screen::main().safeAreaInsets().bottom);
  EXPECT_FALSE(screen->provider()->scrollView()->bounces());
  EXPECT_EQ(screen->supportedInterfaceOrientations(), platform::ui::InterfaceOrientationMaskPortrait);

  engine.failLoad(platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse));
  layout();
  EXPECT_EQ(screen->state(), 1u);
  EXPECT_FALSE(screen->navBar()->isHidden());
  EXPECT_EQ(screen->preferredStatusBarStyle(), StatusBarStyle::Default);
  EXPECT_EQ(screen->errorView()->frame().minY(), KWThemedNavigationBar::requiredHeight());

  screen->errorView()->didTapRefresh();
  layout();
  EXPECT_EQ(screen->state(), 0u);
  EXPECT_TRUE(screen->navBar()->isHidden());
  EXPECT_EQ(screen->preferredStatusBarStyle(), StatusBarStyle::LightContent);
  EXPECT_EQ(screen->provider()->view()->frame().minY(), strip);
}

}  // namespace
}  // namespace tolvan
