// Crystals as a person buys them: from the portal's live entry the demo
// channel opens, the chat bar's gift button opens the gift keyboard, its
// top-up button opens the crystal top-up screen with the account, the
// balance and the store's offers; a tap on an offer and on pay brings up
// the store's payment sheet, and Buy pays: the devserver's payment service
// credits the committed receipt and the balance shown rises. A purchase
// whose commits the service refuses shows its alert and is credited at the
// next messenger login while the screen is open. Pictures go to the UI
// gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/DemoLive.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "devserver/PaymentService.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/pip/KWTVPIPRootController.h"
#include "net/KWLoginManager.h"
#include "payments/GiftManager.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/storekit/PaymentQueue.h"
#include "platform/storekit/PaymentSheetViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/views/KWAlertViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using platform::storekit::PaymentSheetViewController;

class KWCrystalTopupWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    ASSERT_TRUE(devserver::addDemoLive(server(), 7302));
    // The content CDN (the offers file) as `make run` names it in its ports file.
    auto shipped = platform::Configuration::loadDefault(std::nullopt);
    ASSERT_TRUE(shipped);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    launchWithAccount("viewer", "viewer-password");
  }
  std::shared_ptr<devserver::LiveApi> api() { return devserver::LiveApi::of(server()); }
  std::shared_ptr<devserver::PaymentService> payments() { return devserver::PaymentService::of(server()); }

  // Stream, gift keyboard, top-up: the top-up screen once its offers and balance are in.
  CrystalTopupViewController* openTopup(platform::ui::InputDriver& driver) {
    auto* portal = tapLiveEntryOnceSignedIn();
    if (!portal) return nullptr;
    std::shared_ptr<KWTVStreamChatPIPProvider> pages;
    if (!runUntil([&] {
          auto root = kwPortalPIPRootOf(portal);
          pages = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
          // The stream past its loading view, a decoded picture drawn.
          return pages && pages->channel() && driver.findByAccessibilityId("KWTVChatViewController.gift") &&
                 testing::walkthroughStreamShowsPicture(*pages->streamVC());
        }))
      return nullptr;
    if (!tapOnceHittable(driver, "KWTVChatViewController.gift")) return nullptr;
    if (!runUntil([&] { return driver.findByAccessibilityId("GiftToolView.topup") != nullptr; }))
      return nullptr;
    // The gifts over their icons, as the devserver sent them.
    EXPECT_TRUE(runUntil([&] {
      runUntilIdle();
      window()->layoutIfNeeded();
      return testing::walkthroughGiftIconsShown(driver);
    }));
    runUntilIdle();
    window()->layoutIfNeeded();
    picture("walkthrough_topup_gift_keyboard");
    if (!tapOnceHittable(driver, "GiftToolView.topup")) return nullptr;
    CrystalTopupViewController* screen = nullptr;
    const bool shown = runUntil([&] {
      auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
      screen = nav ? dynamic_cast<CrystalTopupViewController*>(nav->topViewController()) : nullptr;
      return screen && screen->topupOptions().size() == 5 && screen->balance() == api()->crystalBalance(7302);
    });
    runUntilIdle();
    window()->layoutIfNeeded();
    return shown ? screen : nullptr;
  }

  // A tap lands once the view is on screen and takes touches (a push may
  // still be settling on a loaded machine); a tap that misses does nothing.
  bool tapOnceHittable(platform::ui::InputDriver& driver, const std::string& id) {
    return runUntil([&] {
      runUntilIdle();
      window()->layoutIfNeeded();
      return driver.tapAccessibilityId(id);
    });
  }

  std::string headerBalance(platform::ui::InputDriver& driver) {
    auto* label =
        dynamic_cast<platform::ui::Label*>(driver.findByAccessibilityId("CrystalTopupHeader.balance"));
    return label ? label->text() : std::string();
  }
};

TEST_F(KWCrystalTopupWalkthroughTest, AnOfferPaidOnTheStoresSheetIsCommittedAndRaisesTheBalance) {
  tolvan::testing::GalleryFonts fonts;
  platform::ui::InputDriver driver(window());
  auto* screen = openTopup(driver);
  ASSERT_TRUE(screen);
  const uint32_t before = api()->crystalBalance(7302);
  EXPECT_EQ(screen->title(), localizedPhrase("ky_topup_crystal"));
  EXPECT_EQ(headerBalance(driver), "Balance: " + std::to_string(before));
  // The pay button waits below the visible area until an offer is picked.
  EXPECT_GE(screen->payBtn().frame().minY(), screen->view()->bounds().height());
  picture("walkthrough_topup_screen");

  ASSERT_TRUE(tapOnceHittable(driver, "CrystalTopupOptionView.tarpo.crystals.2"));
  ASSERT_TRUE(screen->selectedOption());
  EXPECT_EQ(screen->selectedOption()->productID, "tarpo.crystals.2");
  window()->layoutIfNeeded();
  EXPECT_LT(screen->payBtn().frame().maxY(), screen->view()->bounds().height());
  EXPECT_EQ(screen->payBtn().currentTitle().value_or(""), "Pay Now $4.99");
  picture("walkthrough_topup_picked");

  ASSERT_TRUE(tapOnceHittable(driver, CrystalTopupViewController::kPayButtonID));
  ASSERT_TRUE(
      runUntil([&] { return driver.findByAccessibilityId(PaymentSheetViewController::kBuyID) != nullptr; }));
  runUntilIdle();
  picture("walkthrough_topup_payment_sheet");
  ASSERT_TRUE(driver.tapAccessibilityId(PaymentSheetViewController::kBuyID));

  // The screen's header shows the raised balance; the server credited it once.
  ASSERT_TRUE(runUntil([&] {
    window()->layoutIfNeeded();
    return headerBalance(driver) == "Balance: " + std::to_string(before + 330);
  })) << headerBalance(driver);
  EXPECT_EQ(api()->crystalBalance(7302), before + 330);
  EXPECT_EQ(payments()->creditedTransactions().size(), 1u);
  EXPECT_TRUE(platform::storekit::PaymentQueue::defaultQueue().transactions().empty());
  EXPECT_TRUE(screen->selectedOption());  // the screen stays, the offer picked
  picture("walkthrough_topup_paid");
}

TEST_F(KWCrystalTopupWalkthroughTest, ARefusedCommitAlertsAndIsCreditedAtTheNextLoginWhileTheScreenIsOpen) {
  tolvan::testing::GalleryFonts fonts;
  platform::ui::InputDriver driver(window());
  auto* screen = openTopup(driver);
  ASSERT_TRUE(screen);
  const uint32_t before = api()->crystalBalance(7302);
  payments()->refuseNextCommits(2);  // the commit and its retry at once

  ASSERT_TRUE(tapOnceHittable(driver, "CrystalTopupOptionView.tarpo.crystals.1"));
  ASSERT_TRUE(tapOnceHittable(driver, CrystalTopupViewController::kPayButtonID));
  ASSERT_TRUE(
      runUntil([&] { return driver.findByAccessibilityId(PaymentSheetViewController::kBuyID) != nullptr; }));
  ASSERT_TRUE(driver.tapAccessibilityId(PaymentSheetViewController::kBuyID));
  ASSERT_TRUE(runUntil([&] {
    return dynamic_cast<KWAlertViewController*>(screen->presentedViewController().get()) != nullptr;
  }));
  EXPECT_EQ(payments()->commitRequestCount(), 2u);
  EXPECT_EQ(api()->crystalBalance(7302), before);
  // The paid purchase waits: the pay button says so and cannot be used.
  EXPECT_FALSE(screen->payBtn().isEnabled());
  EXPECT_EQ(screen->payBtn().currentTitle().value_or(""), localizedPhrase("ky_pending_verification"));
  runUntilIdle();
  picture("walkthrough_topup_verify_failed");
  ASSERT_TRUE(driver.tapText("OK"));
  ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() == nullptr; }));

  // The next messenger login commits it.
  messenger().dropConnections();
  ASSERT_TRUE(runUntil([&] { return api()->crystalBalance(7302) == before + 60; }, std::chrono::seconds(30)));
  ASSERT_TRUE(runUntil([&] {
    window()->layoutIfNeeded();
    return headerBalance(driver) == "Balance: " + std::to_string(before + 60) && screen->payBtn().isEnabled();
  })) << headerBalance(driver);
  EXPECT_EQ(payments()->creditedTransactions().size(), 1u);
  EXPECT_TRUE(platform::storekit::PaymentQueue::defaultQueue().transactions().empty());
  picture("walkthrough_topup_credited_at_login");
}

}  // namespace
}  // namespace tolvan
