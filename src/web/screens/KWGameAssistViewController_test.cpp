// The assistant page's two looks: full screen under the black status strip
// while the page shows, the bar and the default status bar on a failure.
#include "web/screens/KWGameAssistViewController.h"

#include <gtest/gtest.h>

#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWNoNetworkView.h"

namespace tolvan {
namespace {

using platform::ui::StatusBarStyle;

class KWGameAssistScreenTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    auto ports = std::make_shared<KWPorts>();
    ports->provide<platform::webview::WebEngineFactory>(factory);
    ports->provide<KWWebViewProviderServices>(std::make_shared<KWWebViewProviderServices>());
    platform::ui::Animation::setFinishImmediately(true);
    screen = KWViewController::make<KWGameAssistViewController>(KWScreenContext(hub, ports));
    screen->setLoadURL("https://www.tolvan.test/assist/7?hb=true", true);
    nav = std::make_shared<platform::ui::NavigationController>(KWViewController::make<KWViewController>());
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(screen, false);
    screen->view()->setFrame({0, 0, 375, 667});
    screen->view()->layoutIfNeeded();
    runUntilIdle();
  }
  void TearDown() override {
    nav.reset();
    window.reset();
    screen.reset();
    platform::ui::Animation::setFinishImmediately(false);
    hub.reset();
    PlatformTest::TearDown();
  }
  void layout() {
    screen->view()->setNeedsLayout();
    screen->view()->layoutIfNeeded();
  }

  std::shared_ptr<platform::webview::WebEngineDoubleFactory> factory =
      std::make_shared<platform::webview::WebEngineDoubleFactory>();
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWGameAssistViewController> screen;
  std::shared_ptr<platform::ui::NavigationController> nav;
  std::shared_ptr<platform::ui::Window> window;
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
