// A document presented over the sign-up, walked as a person walks it, on an
// X server of the test's own so that WebKitGTK draws the page: from the
// login screen's sign-up entry the mobile-number step shows its terms line;
// the "Terms of Service" link there presents the sign-on site's terms in a
// page screen in a navigation controller of its own (the address as its
// title until the page names itself, a close button, no back button); Close
// dismisses it, and the number step is in front again as it was.
#include <gtest/gtest.h>

#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoWebDocuments.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWLoginStackWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

// The address of the first link under `view` whose address holds `part`.
std::optional<std::string> modalWalkLinkTo(const platform::ui::View& view, const std::string& part) {
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&view)) {
    for (const auto& link : label->links())
      if (link.url.find(part) != std::string::npos) return link.url;
  }
  for (const auto& sub : view.subviews())
    if (auto found = modalWalkLinkTo(*sub, part)) return found;
  return std::nullopt;
}

class KWWebModalPageWalkthroughTest : public testing::KWLoginStackWalkthroughTest {
 protected:
  void SetUp() override {
    KWLoginStackWalkthroughTest::SetUp();
    if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
    messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
    launchAtTheLoginScreen();
  }
  platform::ui::ViewController* top() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
};

TEST_F(KWWebModalPageWalkthroughTest, TheTermsLinkPresentsThePageAndCloseDismissesIt) {
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kSignupButtonID));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWSignUpMobileNumberModuleViewController*>(top()) != nullptr; }));
  settle();
  auto* numberStep = top();
  auto* signupNav = numberStep->navigationController();
  const size_t depth = signupNav->viewControllers().size();

  const auto terms = modalWalkLinkTo(*window(), "/html/tos_");
  ASSERT_TRUE(terms);
  const auto at = testing::walkthroughLinkPoint(*window(), *terms);
  ASSERT_TRUE(at);
  driver_->tap(*at);

  // Over the number step, in a navigation controller of its own.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWNavigationViewController*>(signupNav->presentedViewController().get()) != nullptr;
  }));
  auto* modal = dynamic_cast<KWNavigationViewController*>(signupNav->presentedViewController().get());
  auto* page = dynamic_cast<KWWebViewController*>(modal->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(modal->viewControllers().size(), 1u);
  EXPECT_EQ(signupNav->viewControllers().size(), depth);  // nothing pushed on the sign-up
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title() == devserver::DemoWebDocuments::kTermsTitle &&
           page->provider()->engine()->picture() != nullptr;
  })) << page->title()
      << " " << page->loadURL() << " " << *terms << " " << page->state();
  EXPECT_EQ(server().requestLog().count("GET", "/html/tos_en.html"), 1u);
  EXPECT_FALSE(driver_->findByAccessibilityId(KWThemedNavigationBar::kBackButtonID));
  EXPECT_TRUE(driver_->findByText("Close"));
  picture("web_modal_terms");

  settle();
  ASSERT_TRUE(driver_->tapText("Close"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !signupNav->presentedViewController();
  }));
  EXPECT_EQ(top(), numberStep);
  EXPECT_EQ(signupNav->viewControllers().size(), depth);
}

}  // namespace
}  // namespace tolvan
