// The games' routes as the portal opens them: the game assistant's page
// after the sign-on token under a loading HUD, and the store's page with
// its delegate kept as long as the subscription.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/KWGameAssistManager.h"
#include "games/module/KWGameRouteMakers.h"
#include "platform/storekit/StoreProductViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/webview/WebEngineDouble.h"
#include "ports/KWGameRoutes.h"
#include "ports/KWWebRoutes.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "shell/KWUIUserSources.h"
#include "shell/UIManagerTestFixture.h"
#include "util/KWErrorUtility.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/screens/KWGameAssistViewController.h"

namespace tolvan {
namespace {

class KWGameRoutesTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    kwAddGameRoutes(ui->routes(), hub);
    // The page itself is the web pages' screen behind their route, made
    // here as their module makes it.
    ui->routes().addScreen(kKWWebAssistPageRoute, [this](const KWWebAssistPageParams& params) {
      auto page = KWViewController::make<KWGameAssistViewController>(hub->screenContext());
      page->setLoadURL(params.url, false);
      return page;
    });
    installGuestLoginStandIn();
    // The assistant's page over a scripted engine.
    hub->ports().provide<platform::webview::WebEngineFactory>(
        std::make_shared<platform::webview::WebEngineDoubleFactory>());
    hub->ports().provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
    hub->setLocale("en");
    KWTestHub::install<KWGameAssistManager>(*hub, KWManager::make<KWGameAssistManager>(*hub));
    resetIn(KWSessionTypeUser);
  }
  void TearDown() override {
    KWTestHub::install<KWGameAssistManager>(*hub, std::shared_ptr<KWGameAssistManager>());
    UIManagerTest::TearDown();
  }
};

TEST_F(KWGameRoutesTest, TheGameAssistantWaitsForTheSignOnTokenUnderALoadingHUD) {
  rx::Subject<std::string> token;
  KWUIUserSources sources;
  sources.ssoToken = [&] { return token.signal(); };
  ui->setUserSources(sources);
  auto* front = ui->frontMostPresentedViewController();
  auto* nav = ui->frontMostNavigationController();
  const size_t depth = nav->viewControllers().size();
  rx::testing::Recorder<rx::Unit> shown(
      ui->navigate(kKWGameAssistRoute, {.url = "https://assist.tolvan.test/page?lang=th&a=1"}));
  settle();
  EXPECT_NE(platform::ui::ProgressHUD::HUDForView(*front->view()), nullptr);
  EXPECT_EQ(nav->viewControllers().size(), depth);
  token.sendNext("sso");
  settle();
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(*front->view()), nullptr);
  auto* page = dynamic_cast<KWGameAssistViewController*>(nav->topViewController());
  ASSERT_TRUE(page);
  // The address's own parameters keep their values; the assistant's join them.
  EXPECT_NE(page->loadURL().find("a=1"), std::string::npos) << page->loadURL();
  EXPECT_NE(page->loadURL().find("lang=th"), std::string::npos) << page->loadURL();
  EXPECT_NE(page->loadURL().find("hb=false"), std::string::npos) << page->loadURL();
  EXPECT_EQ(shown->values.size(), 1u);

  // A failed token takes the HUD away and passes the error on.
  rx::testing::Recorder<rx::Unit> failed(
      ui->navigate(kKWGameAssistRoute, {.url = "https://assist.tolvan.test/"}));
  settle();
  token.sendError(KWErrorUtility::wrongResultError());
  settle();
  ASSERT_TRUE(failed->error);
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(*ui->frontMostPresentedViewController()->view()), nullptr);

  // A guest is offered the login, and no token is asked for.
  resetIn(KWSessionTypeGuest);
  rx::testing::Recorder<rx::Unit> guest(
      ui->navigate(kKWGameAssistRoute, {.url = "https://assist.tolvan.test/"}));
  settle();
  EXPECT_EQ(guest->values.size(), 1u);
  EXPECT_EQ(guestLogins, 1);
  EXPECT_TRUE(dynamic_cast<platform::ui::NavigationController*>(ui->frontMostPresentedViewController()));
}

TEST_F(KWGameRoutesTest, TheStorePageSendsOnceWhenClosedAndItsDelegateLivesAsLongAsTheSubscription) {
  using platform::storekit::StoreProductViewController;
  auto* home = ui->frontMostPresentedViewController();
  {
    rx::testing::Recorder<rx::Unit> page(ui->navigate(kKWAppStoreRoute, {.itunesID = 987654}));
    settle();
    auto* shown = dynamic_cast<StoreProductViewController*>(ui->frontMostPresentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->itemIdentifier(), 987654);
    EXPECT_EQ(ui->proxyDelegateCount(), 1u);
    EXPECT_TRUE(page->values.empty());
    shown->closeButton().sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    shown->closeButton().sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    settle();
    EXPECT_EQ(page->values.size(), 1u);
    EXPECT_TRUE(page->completed);
    EXPECT_EQ(ui->frontMostPresentedViewController(), home);
    EXPECT_EQ(ui->proxyDelegateCount(), 0u);
  }
  // Ended before the user closes the page: the delegate goes, the page stays
  // for the user to close, and closing it sends nothing.
  std::shared_ptr<StoreProductViewController> left;
  {
    rx::testing::Recorder<rx::Unit> page(ui->navigate(kKWAppStoreRoute, {.itunesID = 5}));
    settle();
    left = std::dynamic_pointer_cast<StoreProductViewController>(
        ui->frontMostPresentedViewController()->shared());
    ASSERT_TRUE(left);
    EXPECT_EQ(ui->proxyDelegateCount(), 1u);
  }
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);
  EXPECT_FALSE(left->delegate());
  left->closeButton().sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  EXPECT_EQ(ui->frontMostPresentedViewController(), left.get());
}

}  // namespace
}  // namespace tolvan
