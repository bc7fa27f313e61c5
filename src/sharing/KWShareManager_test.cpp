/*
 * Runs link and picture items through the share manager and checks both the signal's result and
 * what reached the pasteboard, album, HUD, Facebook dialog or chat picker. The navigator answers
 * at once with preset booleans, so a whole chat share finishes within one wait. The dialog's
 * answer, the album's access and the URL opener are shared beyond a single test, so whatever a
 * test changes there is set back in its body or in the teardown.
 */
#include "sharing/KWShareManager.h"

#include <gtest/gtest.h>

#include "chat/KWGameShareItem.h"
#include "platform/facebook/FBShareDialog.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "rx/Subject.h"
#include "sharing/KWFBShareManager.h"
#include "sharing/KWSharingTestFixture.h"
#include "sharing/KWUINavShare.h"
#include "ui/UITestFixture.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using platform::facebook::FBShareContent;
using platform::facebook::FBShareDialog;

class KWShareManagerTest : public testing::KWSharingTest {
 protected:
  void SetUp() override {
    KWSharingTest::SetUp();
    // Needs the base set-up to have run, as it works in the fixture's temporary directory.
    ui_ = std::make_unique<testing::UITestEnvironment>(tempDir());
    navigator_->front->view()->setFrame({{0, 0}, {375, 667}});
    facebook_ = KWManager::make<KWFBShareManager>(*hub_, KWFBShareManager::Hooks{});
    // The share manager finds the Facebook manager through the hub; without this step, Facebook
    // shares would end in the nil-result error.
    KWTestHub::install<KWFBShareManager>(*hub_, facebook_);
    manager_ = KWManager::make<KWShareManager>(
        *hub_, KWShareManager::Hooks{[this]() -> std::shared_ptr<KWShareNavigator> { return navigator_; }});
  }
  void TearDown() override {
    // The answer is static and may capture a test's local variables by reference, so it must not
    // outlive the test.
    FBShareDialog::setAnswer({});
    manager_.reset();
    facebook_.reset();
    ui_.reset();
    KWSharingTest::TearDown();
  }
  // Gives an empty string when there is no HUD, so a HUD without text looks the same.
  std::string hudText() {
    auto* hud = platform::ui::ProgressHUD::HUDForView(*navigator_->front->view());
    return hud ? hud->label().text() : std::string();
  }
  // The tests compare the image pointer or count pictures and do not look at pixels, so any small
  // image will do.
  static std::shared_ptr<platform::ui::Image> picture() {
    return platform::ui::Image::solid(platform::Color::blue(), {8, 6});
  }

  std::unique_ptr<testing::UITestEnvironment> ui_;
  std::shared_ptr<testing::KWSharingTestNavigator> navigator_ =
      std::make_shared<testing::KWSharingTestNavigator>();
  std::shared_ptr<KWFBShareManager> facebook_;
  std::shared_ptr<KWShareManager> manager_;
};

TEST_F(KWShareManagerTest, ACopiedLinkShowsTheHUDUnlessTheCallerShowsItsOwn) {
  KWShareURLItem item("https://live.tolvan.test/42", KWShareItemPlatformCopyLink, 10042);
  auto r = wait(manager_->shareURL(item));
  EXPECT_EQ(r.values.size(), 1u);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(platform::ui::Pasteboard::general().string(),
            std::optional<std::string>("https://live.tolvan.test/42"));
  EXPECT_EQ(hudText(), localizedPhraseForKey("ky_link_copied"));

  // Removes the first HUD at once, without animation; otherwise its text would still be found by
  // the last check, which expects none.
  platform::ui::ProgressHUD::hideAllHUDsForView(*navigator_->front->view(), false);
  KWShareURLItem quiet("https://live.tolvan.test/43", KWShareItemPlatformCopyLink, 10042);
  quiet.manuallyShowHUD = true;
  EXPECT_TRUE(wait(manager_->shareURL(quiet)).completed);
  EXPECT_EQ(platform::ui::Pasteboard::general().string(),
            std::optional<std::string>("https://live.tolvan.test/43"));
  EXPECT_EQ(hudText(), "");
}

TEST_F(KWShareManagerTest, AChatShareBuildsTheGamesItemAndAsksTheInviteSentCardOnlyWhenSentWithAHandler) {
  // No handler is set, so no card may appear although the navigator reports the item as sent.
  KWShareURLItem plain("https://game.example/x", KWShareItemPlatformChat, devserver::kDemoGameID);
  auto r = wait(manager_->shareURL(plain));
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(r.values.size(), 1u);
  ASSERT_EQ(navigator_->items.size(), 1u);
  const auto& shared = *navigator_->items[0];
  EXPECT_EQ(shared.type, KWGameShareItem::URL);
  EXPECT_EQ(shared.gameId, int32_t(devserver::kDemoGameID));
  // The item names no scheme; this one can come only from the catalogue's record of the game.
  EXPECT_EQ(shared.redirectURI, devserver::kDemoGameScheme);
  EXPECT_EQ(shared.shareURL, "https://game.example/x");
  EXPECT_TRUE(navigator_->cards.empty());

  std::vector<bool> answers;
  KWShareImageItem withHandler(picture(), KWShareItemPlatformChat, devserver::kDemoGameID);
  // The handler's signal becomes the share's result. As it is empty here, the share completes
  // without a value, which is why only completion is checked.
  withHandler.onBackAfterInviteSent = [&](bool back) {
    answers.push_back(back);
    return rx::Signal<rx::Unit>::empty();
  };
  withHandler.inviteSentOpts = KWGameInviteSentViewOpts{"Back to channel", "Stay"};
  EXPECT_TRUE(wait(manager_->shareImage(withHandler)).completed);
  ASSERT_EQ(navigator_->cards.size(), 1u);
  EXPECT_EQ(navigator_->cards[0].backText, "Back to channel");
  // The card's preset answer, true, reaches the handler unchanged and just once.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(navigator_->items.back()->image, withHandler.image());

  // A refused confirmation ends with one empty value and no card.
  navigator_->chatAnswer = false;
  auto refused = wait(manager_->shareImage(withHandler));
  EXPECT_EQ(refused.values.size(), 1u);
  // The one card is left from the accepted share above; the refused one adds none.
  EXPECT_EQ(navigator_->cards.size(), 1u);
}

TEST_F(KWShareManagerTest, AGuestChoosingAChatGetsTheGuestLoginAndSharesNothing) {
  // The session is swapped after the manager was made, so this also shows that the session type is
  // read at each share. Game 7 is not looked up, because the guest check comes first.
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  EXPECT_TRUE(wait(manager_->shareURL({"https://game.example/x", KWShareItemPlatformChat, 7})).completed);
  EXPECT_EQ(navigator_->guestLogins, 1);
  EXPECT_TRUE(navigator_->items.empty());
}

// Each item is sent to the platform that only the other kind supports. The game id plays no part,
// as the platform switch fails before any lookup.
TEST_F(KWShareManagerTest, TargetsAnItemCannotGoToFailWithTheNilResultError) {
  const auto nilResult = KWErrorUtility::nilResultError();
  auto copyImage = wait(manager_->shareImage({picture(), KWShareItemPlatformCopyLink, 7}));
  ASSERT_TRUE(copyImage.error);
  EXPECT_EQ(*copyImage.error, nilResult);
  auto saveLink = wait(manager_->shareURL({"https://game.example/x", KWShareItemPlatformSaveImage, 7}));
  ASSERT_TRUE(saveLink.error);
  EXPECT_EQ(*saveLink.error, nilResult);
}

TEST_F(KWShareManagerTest, ASavedPictureLandsInTheAlbumAndARefusedAlbumFails) {
  EXPECT_TRUE(wait(manager_->shareImage({picture(), KWShareItemPlatformSaveImage, 7})).completed);
  // An absolute count, so the album has to be empty when this test begins.
  EXPECT_EQ(platform::photos::PhotoAlbum::savedPhotos().pictures().size(), 1u);
  platform::photos::PhotoAlbum::savedPhotos().setAccessGranted(false);
  auto refused = wait(manager_->shareImage({picture(), KWShareItemPlatformSaveImage, 7}));
  // Access is given back before the assertions, since a failed ASSERT leaves the test at once and
  // would keep the album closed for later tests.
  platform::photos::PhotoAlbum::savedPhotos().setAccessGranted(true);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->domain(), platform::photos::kPhotosErrorDomain);
}

TEST_F(KWShareManagerTest, FacebookGetsTheLinkOrTheUserMadePhoto) {
  std::vector<FBShareContent> shown;
  // Records the content and then hands it on to the ready-made posting answer, so the dialog still
  // finishes and the share gets its value.
  FBShareDialog::setAnswer([&](const FBShareContent& content, auto done) {
    shown.push_back(content);
    FBShareDialog::postAnswer()(content, done);
  });
  // The Facebook app counts as installed.
  auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
  opener->openableSchemes.insert("fb");
  platform::ui::Application::shared().setURLOpener(opener);
  EXPECT_EQ(
      wait(manager_->shareURL({"https://game.example/x", KWShareItemPlatformFacebook, 7})).values.size(), 1u);
  EXPECT_EQ(wait(manager_->shareImage({picture(), KWShareItemPlatformFacebook, 7})).values.size(), 1u);
  // Removed before the assertions, which could otherwise leave the test with the opener still
  // installed.
  platform::ui::Application::shared().setURLOpener(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  // std::get throws when the content is of another kind, so this line also checks that a link was
  // shown as a link.
  EXPECT_EQ(std::get<platform::facebook::FBShareLinkContent>(shown[0]).contentURL, "https://game.example/x");
  const auto& photos = std::get<platform::facebook::FBSharePhotoContent>(shown[1]).photos;
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_TRUE(photos[0].userGenerated);
}

}  // namespace
}  // namespace tolvan
