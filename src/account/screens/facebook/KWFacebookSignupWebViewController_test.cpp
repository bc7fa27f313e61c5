// The Facebook sign-up page ends at the registration's return address only
// (compared by parts, so a look-alike host or a return address inside a
// query does not end it): that navigation is refused, the Facebook login runs
// under the loading HUD, once however often the page asks, and its value
// launches the app; a failed login only takes the HUD away.
#include "account/screens/facebook/KWFacebookSignupWebViewController.h"

#include <gtest/gtest.h>

#include "account/signup/KWSignupManager.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebEngineDouble.h"
#include "rx/Subject.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"

namespace tolvan {
namespace {

using platform::webview::NavigationAction;
using platform::webview::NavigationPolicy;

// Puts the page in a real window and navigation stack, with a web engine double in place of a
// browser. Tests ask that engine for its policy on an address, as a page would, and then look at
// the page, the HUD and their own counters.
class KWFacebookSignupPageTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // With animations finishing at once, pushes and HUD changes are settled by the time a test
    // checks them.
    platform::ui::Animation::setFinishImmediately(true);
    hub_ = KWTestHub::create();
    factory_ = std::make_shared<platform::webview::WebEngineDoubleFactory>();
    ports_ = std::make_shared<KWPorts>();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    // The ports must be filled before a page is made, because the page gets its web engine from
    // this factory.
    ports_->provide<platform::webview::WebEngineFactory>(factory_);
    ports_->provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
    window_->makeKeyAndVisible();
    nav_ = std::make_shared<platform::ui::NavigationController>(KWViewController::make<KWViewController>());
    window_->setRootViewController(nav_);
  }
  void TearDown() override {
    // The window lets go of the stack and the fixture of the page before the queue is drained, so
    // work still waiting runs while the platform is up.
    window_->setRootViewController(nullptr);
    page_.reset();
    runUntilIdle();
    // The setting is static and would otherwise carry over into the next test.
    platform::ui::Animation::setFinishImmediately(false);
    PlatformTest::TearDown();
  }
  // The page pushed with its registration address, and its web engine.
  platform::webview::WebEngineDouble* push(KWFacebookSignupWebViewController::Flow flow) {
    page_ = KWViewController::make<KWFacebookSignupWebViewController>(KWScreenContext(hub_, ports_),
                                                                      std::move(flow));
    page_->setLoadURL("https://sso.tolvan.test/universal/in-app/register/facebook?client_id=10001", false);
    nav_->pushViewController(page_, false);
    runUntilIdle();
    // Read only after the push has settled; the latest engine made is then the page's own.
    return factory_->last().get();
  }
  // Looks in the page's own view, the same one logIn shows the loading HUD in.
  bool hudShown() { return platform::ui::ProgressHUD::HUDForView(*page_->view()) != nullptr; }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::webview::WebEngineDoubleFactory> factory_;
  std::shared_ptr<KWPorts> ports_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
  std::shared_ptr<KWFacebookSignupWebViewController> page_;
};

TEST_F(KWFacebookSignupPageTest, TheReturnAddressLogsInOnceAndLaunches) {
  // A subject keeps the login pending until the test sends a value, which leaves time to check the
  // state in between.
  rx::Subject<rx::Unit> login;
  int logins = 0;
  int launches = 0;
  auto* engine = push({.login =
                           [&] {
                             ++logins;
                             return login.signal();
                           },
                       .launch = [&] { ++launches; }});
  ASSERT_TRUE(engine);
  const std::string back = KWSignupManager::emailSignupReturnAddress();
  // Three addresses that must go ahead: a host that merely begins like the return address, an
  // unrelated page, and the registration page carrying the return address in its query.
  for (const std::string& other :
       {back + ".evil.example/", std::string("https://www.tolvan.test/"),
        "https://sso.tolvan.test/universal/in-app/register/facebook?redirect_uri=" + back}) {
    EXPECT_EQ(engine->askPolicy(NavigationAction{.url = other}), NavigationPolicy::Allow) << other;
  }
  EXPECT_EQ(logins, 0);

  // A query or a trailing slash does not change the match. Both navigations are refused, but the
  // second finds loggingIn_ already true, so logins stays at 1.
  EXPECT_EQ(engine->askPolicy(NavigationAction{.url = back + "/?registered=1"}), NavigationPolicy::Cancel);
  EXPECT_EQ(engine->askPolicy(NavigationAction{.url = back + "/"}), NavigationPolicy::Cancel);
  runUntilIdle();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(page_->isLoggingIn());
  EXPECT_TRUE(hudShown());
  // The launch waits for the login's value; refusing the navigation alone must not trigger it.
  EXPECT_EQ(launches, 0);

  // The first value clears the flag, hides the HUD and launches, in that order.
  login.sendNext(rx::Unit{});
  runUntilIdle();
  EXPECT_EQ(launches, 1);
  EXPECT_FALSE(page_->isLoggingIn());
  EXPECT_FALSE(hudShown());
}

TEST_F(KWFacebookSignupPageTest, AFailedLoginTakesTheHUDAwayAndTheNextReturnTriesAgain) {
  int logins = 0;
  int launches = 0;
  auto* engine = push({.login =
                           [&] {
                             ++logins;
                             // This signal fails as soon as it is subscribed to, so the whole
                             // login is over within the policy question.
                             return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
                           },
                       .launch = [&] { ++launches; }});
  ASSERT_TRUE(engine);
  const std::string back = KWSignupManager::emailSignupReturnAddress();
  EXPECT_EQ(engine->askPolicy(NavigationAction{.url = back}), NavigationPolicy::Cancel);
  runUntilIdle();
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(hudShown());
  EXPECT_FALSE(page_->isLoggingIn());
  // The page stays on top after the failure, so the user can go on from there.
  EXPECT_EQ(nav_->topViewController(), page_.get());
  // The failure cleared loggingIn_, so the same address starts a second login instead of being
  // refused silently.
  EXPECT_EQ(engine->askPolicy(NavigationAction{.url = back}), NavigationPolicy::Cancel);
  runUntilIdle();
  EXPECT_EQ(logins, 2);
  EXPECT_EQ(launches, 0);
}

}  // namespace
}  // namespace tolvan
