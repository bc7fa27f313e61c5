// A guest meets the lucky draw: the app launched without a saved session
// enters the last game's portal as a guest, whose Me tab offers the Lucky
// Draw row; its tap brings the login prompt (the lucky draw is for users),
// and the prompt's close leaves the guest on the Me tab, still a guest.
#include <string>

#include <gtest/gtest.h>

#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWGuestPortalWalkthroughFixture.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

class KWLuckyDrawGuestWalkthroughTest : public testing::KWGuestPortalWalkthroughTest {
 protected:
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWLuckyDrawGuestWalkthroughTest, TheGuestsMeRowLeadsToTheLoginPrompt) {
  ASSERT_TRUE(roads_.openMeTab());
  const std::string title = localizedPhraseForKey("ky_label_lucky_draw");
  ASSERT_TRUE(roads_.scrollToText(title));
  // The row, not the tab of that name in Star Racers' tab bar.
  ASSERT_TRUE(runUntil([&] {
    settle();
    for (auto* v : driver_->findAllByText(title)) {
      bool inTabBar = false;
      for (auto* p = v; p; p = p->superview())
        inTabBar = inTabBar || p->accessibilityIdentifier() == "portal.tabbar";
      if (!inTabBar && driver_->tap(*v)) return true;
    }
    return false;
  }));
  ASSERT_TRUE(runUntil([&] { return guestPrompt() != nullptr; })) << roads_.where();
  settle();
  EXPECT_TRUE(guestPrompt()->loginAsGuestButton()->isHidden());
  ASSERT_TRUE(roads_.tapAccessibilityId(KWGuestLoginRememberViewController::kCloseButtonID));
  ASSERT_TRUE(runUntil([&] { return guestPrompt() == nullptr; }));
  EXPECT_EQ(messenger().loggedInConnections(), 0u);
  EXPECT_TRUE(kwPortalPageOf(portal())->meView());
}

}  // namespace
}  // namespace tolvan
