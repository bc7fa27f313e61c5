// Sharing a live channel as a person does it in the app: the portal's live
// entry plays the demo channel; its share button opens the share sheet over
// the stream (the panel upright, the landscape overlay when the device is
// turned); copy link puts the channel's link on the pasteboard and says so
// over the stream. Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "devserver/LiveApi.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/player/KWTVStreamViewController.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "sharing/screens/KWStreamShareAlertView.h"
#include "sharing/screens/KWStreamShareViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIPortalStack.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

class KWStreamShareWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    devserver::LiveApi::of(server())->seedDemo(7302);
    launchWithAccount("viewer", "viewer-password");
  }
  KWStreamShareViewController* sheet() {
    auto* front = hub_->manager<KWUIManager>()->frontMostPresentedViewController();
    return dynamic_cast<KWStreamShareViewController*>(front);
  }
  void turn(int64_t orientation) {
    platform::ui::Device::current().setOrientation(orientation);
    runUntilIdle();
  }
};

TEST_F(KWStreamShareWalkthroughTest, TheStreamsShareButtonSharesTheChannelsLink) {
  auto* portal = tapLiveEntryOnceSignedIn();
  ASSERT_TRUE(portal);
  platform::ui::InputDriver driver(window());
  std::shared_ptr<KWTVStreamChatPIPProvider> provider;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    // The stream past its loading view, a decoded picture drawn.
    return provider && provider->channel() && testing::walkthroughStreamShowsPicture(*provider->streamVC());
  }));
  runUntilIdle();
  const uint64_t channelID = provider->channel()->channelID;

  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.share"));
  ASSERT_TRUE(runUntil([&] { return sheet() != nullptr; }));
  runUntilIdle();
  auto* shown = sheet();
  EXPECT_EQ(shown->channelID(), channelID);
  EXPECT_EQ(shown->shareMode(), 1u);
  picture("walkthrough_stream_share_panel");
  turn(3);
  EXPECT_EQ(shown->shareMode(), 0u);
  picture("walkthrough_stream_share_overlay");
  turn(1);
  EXPECT_EQ(shown->shareMode(), 1u);

  ASSERT_TRUE(driver.tap(*shown->alertView()->btns()[2]));
  ASSERT_TRUE(runUntil([&] { return sheet() == nullptr; }));
  // The link is the channel's page on the live site, which the devserver
  // serves where the app's configuration names it.
  const std::string link =
      "https://127.0.0.1:" + std::to_string(server().port("https")) + "/" + std::to_string(channelID);
  ASSERT_TRUE(runUntil([&] { return platform::ui::Pasteboard::general().string() == link; }));
  auto* hudView = provider->streamVC()->viewForSuccessHUDForShareVC(*provider->streamVC());
  ASSERT_TRUE(hudView);
  auto* hud = platform::ui::ProgressHUD::HUDForView(*hudView);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->label().text(), localizedPhraseForKey("ky_link_copied"));
  picture("walkthrough_stream_share_copied");
}

}  // namespace
}  // namespace tolvan
