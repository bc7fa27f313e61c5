// A subscription as a person takes it: from the portal's live entry the demo
// channel opens on its chat tab, the subscription button slides the sheet up
// with the server's plans and balance, a plan's button pays its crystals,
// the sheet slides away, and the room's subscription notice shows in the
// chat. Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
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
  // Runs with the clock moving at real time's pace (the chat shows one
  // line per half second) until `condition` holds.
  bool settle(const std::function<bool()>& condition) { return runWithTimeUntil(condition); }
  // The live chat server has the app's viewer in a room.
  bool joinedARoom() {
    for (const auto& line : api()->chatLog())
      if (line.rfind("1040:", 0) == 0) return true;
    return false;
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
    return testing::walkthroughAppAskedForChats(messenger()) &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) && window();
  }));
  auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  platform::ui::InputDriver driver(window());
  // The entry shows once the portal knows the game's live channel.
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.tapAccessibilityId(KWReactGameDetailViewController::kLiveEntryID);
  }));

  std::shared_ptr<KWTVStreamChatPIPProvider> pages;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    pages = provider;
    // The stream past its loading view, a decoded picture drawn.
    return pages && provider->channel() && joinedARoom() &&
           testing::walkthroughStreamShowsPicture(*pages->streamVC());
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

  // The app knows what is left: the gift keyboard's balance shows it (the
  // gift button takes touches again once the "Subscribed!" notice has gone).
  ASSERT_TRUE(runWithTimeUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.tapAccessibilityId("KWTVChatViewController.gift");
  }));
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.findByText("400") != nullptr;
  }));
}

}  // namespace
}  // namespace tolvan
