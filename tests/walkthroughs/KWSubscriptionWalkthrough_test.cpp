// A subscription as a person takes it: from the portal's live entry the demo
// channel opens on its chat tab, the subscription button slides the sheet up
// with the server's plans and balance, a plan's button pays its crystals,
// the sheet slides away, and the room's subscription notice shows in the
// chat. Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/chat/screens/KWTVChatSubscribedElement.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/pip/KWTVPIPRootController.h"
#include "net/KWLoginManager.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

class KWSubscriptionWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    api()->setDefaultUser(7302);
    api()->seedDemo(7302);
    launchWithAccount("viewer", "viewer-password");
  }
  std::shared_ptr<devserver::LiveApi> api() { return devserver::LiveApi::of(server()); }
  // Steps the clock half a second at a time (the chat shows one line per
  // half second) until `condition` holds.
  bool settle(const std::function<bool()>& condition) {
    for (int i = 0; i < 120; ++i) {
      if (runUntil(condition, milliseconds(25))) return true;
      advance(milliseconds(500));
    }
    return condition();
  }
  static std::shared_ptr<KWTVChatSubscribedElement> notice(const KWTVChatViewController& chat) {
    for (const auto& section : chat.datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto n = std::dynamic_pointer_cast<KWTVChatSubscribedElement>(row)) return n;
    return nullptr;
  }
};

TEST_F(KWSubscriptionWalkthroughTest, APlanPaidFromTheChatsSheetSpendsCrystalsAndTheRoomAnnouncesIt) {
  tolvan::testing::GalleryFonts fonts;
  ASSERT_TRUE(runUntil([&] {
    return hub_->managerLogin()->isTCPLoggedIn() &&
           dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get());
  }));
  runUntilIdle();
  window()->layoutIfNeeded();
  auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get());
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(driver.tapAccessibilityId(KWReactGameDetailViewController::kLiveEntryID));

  std::shared_ptr<KWTVStreamChatPIPProvider> pages;
  ASSERT_TRUE(runUntil([&] {
    auto root = portal->portalRootController()->pipRootVC();
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    pages = provider;
    return pages && provider->channel() && hub_->managerTV()->currentChatRoomOnServer().has_value();
  }));
  auto& chat = *pages->chatVC();
  // The button shows once the channel's plans are known.
  ASSERT_TRUE(runUntil([&] { return chat.subscriptionInfo().has_value(); }));
  EXPECT_FALSE(chat.showsSubscribedIcon());
  runUntilIdle();
  window()->layoutIfNeeded();
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVChatViewController.subscription"));

  // The sheet: the server's balance and its two plans.
  platform::ui::Label* balance = nullptr;
  ASSERT_TRUE(runUntil([&] {
    balance = dynamic_cast<platform::ui::Label*>(
        driver.findByAccessibilityId("TVSubscriptionViewController.balance"));
    return balance && balance->text() == "500";
  }));
  runUntilIdle();
  picture("walkthrough_subscription_sheet");

  // The one-month plan (100 crystals).
  ASSERT_TRUE(driver.tapAccessibilityId("TVSubscriptionElementCell.subscribe"));
  ASSERT_TRUE(runUntil([&] { return api()->crystalBalance(7302) == 400; }));
  ASSERT_TRUE(runUntil([&] { return hub_->managerTV()->crystalBalance() == 400; }));
  EXPECT_EQ(api()->requestCount("point_subscribe_channel"), 1);
  // The sheet has gone, the button shows the subscribed icon.
  ASSERT_TRUE(
      runUntil([&] { return !driver.findByAccessibilityId("TVSubscriptionViewController.balance"); }));
  ASSERT_TRUE(runUntil([&] { return chat.showsSubscribedIcon(); }));

  // The room's notice of the new subscriber shows as a notice row.
  ASSERT_TRUE(settle([&] { return notice(chat) != nullptr; }));
  EXPECT_NE(notice(chat)->text().find("subscribed"), std::string::npos) << notice(chat)->text();
  EXPECT_FALSE(notice(chat)->hideIcon());
  runUntilIdle();
  picture("walkthrough_subscription_notice");
}

}  // namespace
}  // namespace tolvan
