// The e-mail sign-up page closes at its return address only: compared by
// scheme, host and path, so a look-alike host or path does not close it.
#include "ui/placeholders/KWEmailSignupWebViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

class KWEmailSignupPageTest : public testing::UITest {};

TEST_F(KWEmailSignupPageTest, OnlyTheReturnAddressClosesThePage) {
  platform::ui::Animation::setFinishImmediately(true);
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto root = KWViewController::make<KWViewController>();
  auto nav = KWNavigationViewController::create(root);
  window->setRootViewController(nav);
  auto page = KWViewController::make<KWEmailSignupWebViewController>();
  nav->pushViewController(page, false);
  runUntilIdle();

  for (const char* other :
       {"http://www.tolvan.test.evil.example/", "https://www.tolvan.test/",
        "http://sso.tolvan.test/universal/register?redirect_uri=http://www.tolvan.test"}) {
    EXPECT_TRUE(page->shouldBeginNavigation(other)) << other;
    EXPECT_EQ(nav->topViewController(), page.get());
  }
  EXPECT_FALSE(page->shouldBeginNavigation("http://www.tolvan.test/?signup=done"));
  runUntilIdle();
  EXPECT_EQ(nav->topViewController(), root.get());

  window->setRootViewController(nullptr);
  runUntilIdle();
  platform::ui::Animation::setFinishImmediately(false);
}

}  // namespace
}  // namespace tolvan
