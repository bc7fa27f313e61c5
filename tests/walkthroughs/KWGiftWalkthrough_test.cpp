// A gift as a person sends it: from the portal's live entry the demo channel
// opens, the full-screen button turns it to landscape, the gift button opens
// the gift keyboard, a tap on a gift and on send spends crystals, the
// keyboard closes, the balance shown is the server's, and the banners the
// devserver's room sends play over the landscape stream: the viewer's own
// gift, then a second viewer's. Pictures of each step go to the UI gallery
// (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "devserver/DemoLive.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/gifts/FreeGiftClaimView.h"
#include "live/gifts/GiftAnimatingView.h"
#include "live/gifts/GiftBannerViewController.h"
#include "live/gifts/GiftKeyboardElement.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftToolView.h"
#include "live/gifts/KWTVStreamGiftHost.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/player/KWTVStreamViewController.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan {
namespace {

// The class of what a tap on the view's centre would reach (for failure messages).
std::string hitAt(platform::ui::InputDriver& driver, platform::ui::Window& window,
                  const platform::ui::View* view) {
  if (!view) return "no view";
  auto r = driver.visibleRect(*view);
  if (r.isNull()) return "not visible";
  auto* hit = window.hitTest(window.convertPointFrom(r.center(), nullptr));
  return hit ? hit->className() + "/" + hit->accessibilityIdentifier() : "nothing";
}

class KWGiftWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    ASSERT_TRUE(devserver::addDemoLive(server(), 7302));
    launchWithAccount("viewer", "viewer-password");
  }
};

TEST_F(KWGiftWalkthroughTest, AGiftSentFromTheLandscapeStreamSpendsTheServersCrystalsAndShowsItsBanner) {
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

  std::shared_ptr<KWTVPIPRootController> root;
  KWTVStreamViewController* screen = nullptr;
  ASSERT_TRUE(runUntil([&] {
    root = kwPortalPIPRootOf(portal);
    if (!root) return false;
    auto provider = std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider());
    screen = provider ? provider->streamVC().get() : nullptr;
    // The stream past its loading view, a decoded picture drawn.
    return screen && screen->channel() && screen->giftHost() &&
           testing::walkthroughStreamShowsPicture(*screen);
  }));
  auto* pip = root->pipController()->pipView().get();
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.fullScreen"));
  ASSERT_TRUE(runUntil([&] { return pip->orientation() == 4; }));
  runUntilIdle();
  window()->layoutIfNeeded();

  // The gift button of the landscape overlay opens the keyboard with the catalogue.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.gift"));
  auto host = screen->giftHost();
  ASSERT_TRUE(runUntil(
      [&] {
        return host->keyboard() && host->keyboard()->giftListLoadState() == LoadState::finishedSuccess &&
               host->keyboard()->bottomView()->currentCrystalBalance() == 500;
      },
      std::chrono::seconds(5)))
      << (host->keyboard() ? 1 : 0) << " "
      << (host->keyboard() ? static_cast<int>(host->keyboard()->giftListLoadState()) : -1) << " "
      << (host->keyboard() ? host->keyboard()->bottomView()->currentCrystalBalance() : -1) << " "
      << devserver::LiveApi::of(server())->requestCount("point_balance_get") << " "
      << devserver::LiveApi::of(server())->crystalBalance(7302) << " "
      << (screen->channel() ? screen->channel()->isStreaming : false);
  runUntilIdle();
  window()->layoutIfNeeded();
  auto& keyboard = *host->keyboard();
  EXPECT_EQ(keyboard.viewMode(), GiftKeyboardOrientationMode::landscape);
  ASSERT_EQ(keyboard.elementArr().size(), 3u);
  picture("walkthrough_gift_keyboard");

  // Cake (50 crystals), quantity 1: send.
  ASSERT_TRUE(driver.tapAccessibilityId("GiftKeyboardElementCell.2"))
      << hitAt(driver, *window(), driver.findByAccessibilityId("GiftKeyboardElementCell.2"));
  EXPECT_EQ(keyboard.bottomView()->toolMode(), GiftToolViewMode::crystal);
  picture("walkthrough_gift_chosen");
  auto api = devserver::LiveApi::of(server());
  const int coinReads = api->requestCount("coin_info_get");
  ASSERT_TRUE(driver.tapAccessibilityId("GiftToolView.send"));
  ASSERT_TRUE(runUntil([&] { return api->crystalBalance(7302) == 450 && !host->isKeyboardVisible(); }));
  // The keyboard's balance shows what the server kept.
  ASSERT_TRUE(runUntil([&] { return keyboard.bottomView()->moneyLb().text() == "450"; }))
      << keyboard.bottomView()->moneyLb().text();
  EXPECT_EQ(api->requestCount("point_gift_send"), 1);

  // The room tells everybody of the gift, the sender included: its banner
  // plays over the landscape stream.
  auto bannerFrom = [&](const std::string& user) -> std::shared_ptr<GiftAnimatingView> {
    if (!host->bannerArea()) return nullptr;
    for (const auto& banner : host->bannerArea()->animViewArr())
      if (banner && banner->userNameLb().text() == user) return banner;
    return nullptr;
  };
  ASSERT_TRUE(runUntil([&] { return bannerFrom("user7302") != nullptr; }));
  EXPECT_TRUE(bannerFrom("user7302")->isShowingAnimation());
  EXPECT_EQ(bannerFrom("user7302")->giftNameLb().text(), "sent Cake");
  runUntilIdle();
  picture("walkthrough_gift_banner");

  // Another viewer of the demo channel sends roses a while after the join.
  advance(std::chrono::seconds(10));
  ASSERT_TRUE(runUntil([&] { return bannerFrom("Lina") != nullptr; }));
  EXPECT_EQ(bannerFrom("Lina")->giftNameLb().text(), "sent Rose");
  EXPECT_EQ(pip->orientation(), 4);
  runUntilIdle();
  picture("walkthrough_gift_banner_second_viewer");

  // The demo channel's first free gift waits to be claimed: the coin badge takes it.
  auto badge = host->claimView();
  ASSERT_TRUE(badge);
  ASSERT_TRUE(runUntil([&] { return badge->state() == FreeGiftClaimView::State::claimable; }));
  // The paid gift's coin read-back has been asked for (its answer comes before the claim's).
  ASSERT_TRUE(runUntil([&] { return api->requestCount("coin_info_get") > coinReads; }));
  runUntilIdle();
  const uint32_t coins = api->coinBalance(7302);
  ASSERT_TRUE(driver.tap(*badge)) << hitAt(driver, *window(), badge.get());
  ASSERT_TRUE(runUntil([&] { return api->coinBalance(7302) == coins + 2; }));
  ASSERT_TRUE(runUntil([&] { return badge->state() == FreeGiftClaimView::State::inactive; }));
  // The keyboard's free gift is paid in coins: its balance shows the claimed
  // ones. The overlay's buttons have faded by now: a tap on the stream brings them back.
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    if (driver.tapAccessibilityId("KWTVStreamOverlayView.gift")) return true;
    driver.tap(*pip);
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.tapAccessibilityId("KWTVStreamOverlayView.gift");
  }));
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.tapAccessibilityId("GiftKeyboardElementCell.3");
  }));
  auto coinText = [&] {
    auto* label = dynamic_cast<platform::ui::Label*>(driver.findByAccessibilityId("GiftToolView.balance"));
    return label ? label->text() : std::string();
  };
  ASSERT_TRUE(runUntil([&] { return coinText() == std::to_string(coins + 2); }))
      << coinText() << " " << coins << " " << api->coinBalance(7302) << " "
      << api->requestCount("free_gift_by_viewing_claim") << " " << api->requestCount("coin_info_get");
  picture("walkthrough_gift_coins");
}

}  // namespace
}  // namespace tolvan
