// The e-mail sign-up page closes at its return address only: compared by
// scheme, host and path, so a look-alike host or path does not close it, and
// the page's own navigation there is refused.
#include "web/screens/KWEmailSignupWebViewController.h"

#include <gtest/gtest.h>

#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebEngineDouble.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"

namespace tolvan {
namespace {

using platform::webview::NavigationAction;
using platform::webview::NavigationPolicy;

class KWEmailSignupPageTest : public platform::testing::PlatformTest {};

// Asks the page's policy through the engine double, so the whole way from the engine over the
// provider to the screen is under test.
TEST_F(KWEmailSignupPageTest, OnlyTheReturnAddressClosesThePage) {
  // The setting is shared by the whole process; it is set back on the last line.
  platform::ui::Animation::setFinishImmediately(true);
  auto hub = KWTestHub::create();
  auto factory = std::make_shared<platform::webview::WebEngineDoubleFactory>();
  auto ports = std::make_shared<KWPorts>();
  ports->provide<platform::webview::WebEngineFactory>(factory);
  ports->provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto root = KWViewController::make<KWViewController>();
  auto nav = std::make_shared<platform::ui::NavigationController>(root);
  window->setRootViewController(nav);
  auto page = KWViewController::make<KWEmailSignupWebViewController>(KWScreenContext(hub, ports));
  page->setLoadURL("https://sso.tolvan.test/universal/register", false);
  nav->pushViewController(page, false);
  runUntilIdle();
  auto engine = factory->last();
  ASSERT_TRUE(engine);

  // The first address has a longer host, the second another scheme, and the third only quotes the
  // return address in its query.
  for (const char* other :
       {"http://www.tolvan.test.evil.example/", "https://www.tolvan.test/",
        "http://sso.tolvan.test/universal/register?redirect_uri=http://www.tolvan.test"}) {
    EXPECT_EQ(engine->askPolicy(NavigationAction{.url = other}), NavigationPolicy::Allow) << other;
    EXPECT_EQ(nav->topViewController(), page.get());
  }
  // The path "/" matches a return address written without a path, and the query does not count.
  // Cancel shows that the page is not loaded as well.
  EXPECT_EQ(engine->askPolicy(NavigationAction{.url = "http://www.tolvan.test/?signup=done"}),
            NavigationPolicy::Cancel);
  // The pop is finished by the main loop, so the top screen is compared only after it has run.
  runUntilIdle();
  EXPECT_EQ(nav->topViewController(), root.get());

  // The screens leave the window while animations still end at once.
  window->setRootViewController(nullptr);
  runUntilIdle();
  platform::ui::Animation::setFinishImmediately(false);
}

}  // namespace
}  // namespace tolvan
