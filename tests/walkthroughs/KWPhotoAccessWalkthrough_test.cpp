// The photo library and the camera on a fresh desktop, as `make run` starts
// the app: nothing has been asked yet, so the first picker asks. From the
// Me tab, My profile's avatar row offers the album; the app asks for the
// photos over the picker (with screens moving at their own pace, as in a
// window), the person allows, picks a photograph, frames it, and it becomes
// the avatar. Settings → Privacy then shows what was answered, and its
// switches change it: a refused library shows the picker's "Allow Access",
// which opens the album again. The chats' QR scanner asks for the camera;
// allowed, it shows what the camera stand-in sees, a room and then demo2's
// card, which opens demo2's profile. Pictures of each step go to the UI
// gallery.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "devserver/DemoAccount.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "forum/picker/KWForumImagePickerAssetElement.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/RZAssetPickerNoAccessView.h"
#include "media/editor/KWImageEditFooterView.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "settings/screens/KWPrivacySettingViewController.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWActionViewController.h"

namespace tolvan {
namespace {

class KWPhotoAccessWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    launchAsMakeRun();
    roads_ = std::make_unique<testing::KWWalkthroughRoads>(hub_, [this] { return window(); });
  }
  void TearDown() override {
    platform::ui::Animation::setFinishImmediately(true);
    roads_.reset();
    KWMakeRunWalkthroughTest::TearDown();
  }
  void settle() {
    runUntilIdle();
    if (auto w = window()) w->layoutIfNeeded();
    runUntilIdle();
  }
  // Waits with the clock going: screens slide in and out at their pace.
  bool waitFor(const std::function<bool()>& done) {
    return runWithTimeUntil([&] {
      settle();
      return done();
    });
  }
  void shot(const std::string& name) {
    settle();
    picture(name);
  }
  platform::ui::ViewController* front() {
    return hub_->manager<KWUIManager>()->frontMostPresentedViewController();
  }
  platform::ui::ViewController* top() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  KWForumImagePickerController* picker() {
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(front());
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get())
               : nullptr;
  }
  int64_t gridItems() {
    auto* p = picker();
    return p && p->hasPermission() && p->collectionView() && p->collectionView()->dataSource()
               ? p->collectionView()->numberOfItems(0)
               : 0;
  }
  // My profile, from the Me tab's profile row.
  KWMyProfileViewController* openMyProfile() {
    EXPECT_TRUE(roads_->openMeTab());
    // The Me page may still be scrolled to its settings row: back to its top.
    const auto area = window()->bounds();
    for (int drags = 0; drags < 6 && !driver_->tapText("Demo"); ++drags) {
      driver_->drag({area.midX(), area.maxY() * 0.3}, {area.midX(), area.maxY() * 0.8});
      settle();
    }
    waitFor([&] { return dynamic_cast<KWMyProfileViewController*>(top()) != nullptr; });
    return dynamic_cast<KWMyProfileViewController*>(top());
  }
  // The avatar row's sheet and its album choice.
  void chooseFromAlbum(KWMyProfileViewController& mine) {
    // A message still over the row (a HUD) takes the touch: tapped once it has gone.
    ASSERT_TRUE(waitFor([&] {
      auto* avatarRow = mine.tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
      return avatarRow && driver_->tap(*avatarRow);
    }));
    ASSERT_TRUE(waitFor([&] {
      return dynamic_cast<KWActionViewController*>(front()) != nullptr && !front()->isBeingPresented();
    }));
    ASSERT_TRUE(waitFor([&] { return driver_->tapText(localizedPhraseForKey("ky_action_avatar_album")); }));
  }
  // The middle of a picture, as an eye would pick its colour.
  static std::optional<platform::ui::Pixel> middleOf(const std::shared_ptr<platform::ui::Image>& image) {
    if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0) return std::nullopt;
    return image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
  }
  static bool near(const platform::ui::Pixel& a, const platform::ui::Pixel& b) {
    return std::abs(a.r - b.r) < 28 && std::abs(a.g - b.g) < 28 && std::abs(a.b - b.b) < 28;
  }
  // Whether an avatar under `view` shows a picture whose middle has `colour`.
  static bool avatarShows(platform::ui::View& view, const platform::ui::Pixel& colour) {
    if (auto* avatar = dynamic_cast<KWAvatarView*>(&view)) {
      const auto middle = middleOf(avatar->singleAvatar()->image());
      return middle && near(*middle, colour);
    }
    for (const auto& sub : view.subviews())
      if (avatarShows(*sub, colour)) return true;
    return false;
  }
  // The privacy screen's access row for `key`.
  std::shared_ptr<RZSwitchElement> accessRow(KWPrivacySettingViewController& privacy,
                                             const std::string& key) {
    const auto& sections = privacy.rootElement()->sections();
    if (sections.size() < 2) return nullptr;
    for (const auto& row : sections[1]->rows())
      if (row->key() == key) return std::dynamic_pointer_cast<RZSwitchElement>(row);
    return nullptr;
  }
  KWPrivacySettingViewController* openPrivacy() {
    EXPECT_TRUE(roads_->openSettings());
    EXPECT_TRUE(roads_->tapText(localizedPhraseForKey("ky_label_privacy")));
    waitFor([&] { return dynamic_cast<KWPrivacySettingViewController*>(top()) != nullptr; });
    return dynamic_cast<KWPrivacySettingViewController*>(top());
  }

  std::unique_ptr<testing::KWWalkthroughRoads> roads_;
};

TEST_F(KWPhotoAccessWalkthroughTest, TheAlbumAsksOnceAndItsPictureBecomesTheAvatarThenTheCameraScansDemo2) {
  const auto before = world_.directory().user(devserver::kDemoUID);
  ASSERT_TRUE(before);
  auto* mine = openMyProfile();
  ASSERT_TRUE(mine);

  // From here the screens move as in a window: the question comes while
  // the picker is still sliding in, and must wait for it.
  platform::ui::Animation::setFinishImmediately(false);
  chooseFromAlbum(*mine);
  ASSERT_TRUE(waitFor([&] {
    return driver_->findByText(localizedPhraseForKey("ky_photo_access_prompt")) &&
           !front()->isBeingPresented();
  })) << "the album never asked; in front: "
      << (front() ? front()->className() : "none");
  // Asking, the picker does not yet say there is no access.
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_media_no_access_title")));
  shot("walkthrough_photo_access_prompt");
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(waitFor([&] { return gridItems() > 2; }));
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_media_no_access_title")));

  // The newest photograph (the codes are black on white), once the first
  // screenful of thumbnails has come.
  KWForumImagePickerAssetElementCell* cell = nullptr;
  std::optional<platform::ui::Pixel> chosen;
  ASSERT_TRUE(waitFor([&] {
    cell = nullptr;
    int shown = 0;
    for (int64_t i = 1; i < 9; ++i) {
      auto* c = dynamic_cast<KWForumImagePickerAssetElementCell*>(
          picker()->collectionView()->cellForItem(platform::ui::IndexPath::forItem(i, 0)));
      const auto middle = c ? middleOf(c->assetThumb().image()) : std::nullopt;
      if (!middle) continue;
      ++shown;
      const int hi = std::max({middle->r, middle->g, middle->b}),
                lo = std::min({middle->r, middle->g, middle->b});
      if (!cell && hi - lo > 40) {
        cell = c;
        chosen = middle;
      }
    }
    return cell && shown == 8;
  }));
  ASSERT_TRUE(driver_->tap(*cell));
  shot("walkthrough_photo_access_album");
  ASSERT_TRUE(waitFor([&] { return driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"); }));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWImageEditViewController*>(front()) != nullptr; }));
  shot("walkthrough_photo_access_crop");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  ASSERT_TRUE(waitFor([&] {
    auto user = world_.directory().user(devserver::kDemoUID);
    return user && user->avatarID.size() == 32 && user->avatarID != before->avatarID;
  }));
  // The profile's row shows the photograph the person chose.
  ASSERT_TRUE(waitFor([&] {
    auto* row = mine->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
    return row && avatarShows(*row, *chosen);
  }));
  shot("walkthrough_photo_access_avatar");

  // Asked once: the album opens again without a question.
  chooseFromAlbum(*mine);
  ASSERT_TRUE(waitFor([&] { return gridItems() > 2; }));
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_photo_access_prompt")));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.cancel"));
  ASSERT_TRUE(waitFor([&] { return !picker(); }));
  platform::ui::Animation::setFinishImmediately(true);

  // Settings → Privacy says what was answered.
  auto* privacy = openPrivacy();
  ASSERT_TRUE(privacy);
  auto photos = accessRow(*privacy, KWPrivacySettingViewController::kPhotoAccessElementKey);
  auto camera = accessRow(*privacy, KWPrivacySettingViewController::kCameraAccessElementKey);
  ASSERT_TRUE(photos && camera);
  EXPECT_TRUE(photos->isOn());
  EXPECT_EQ(photos->subTitle(), localizedPhraseForKey("ky_access_allowed"));
  EXPECT_FALSE(camera->isOn());
  EXPECT_EQ(camera->subTitle(), localizedPhraseForKey("ky_access_not_asked"));
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_label_photo_access")));
  shot("walkthrough_photo_access_privacy");

  // The chats' scanner asks for the camera; allowed, it shows the room.
  ASSERT_TRUE(roads_->backToPortalHome());
  ASSERT_TRUE(roads_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWChatContactsViewController*>(top()) != nullptr; }));
  ASSERT_TRUE(roads_->tapAccessibilityId(KWChatsViewController::kAddButtonID));
  ASSERT_TRUE(roads_->tapText(localizedPhraseForKey("ky_title_qr_code")));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWQRCodeScannerViewController*>(top()) != nullptr; }));
  ASSERT_TRUE(answerAccessPrompt());
  auto previewShown = [&] {
    auto* preview = dynamic_cast<platform::ui::ImageView*>(
        driver_->findByAccessibilityId(KWQRCodeScannerViewController::kPreviewID));
    return preview && preview->image() && driver_->visibleRect(*preview).width() > 0;
  };
  ASSERT_TRUE(waitFor(previewShown));
  EXPECT_TRUE(driver_->findByAccessibilityId(KWQRCodeScannerViewController::kAlbumButtonID));
  shot("walkthrough_photo_access_scanner_room");
  // demo2's card comes into view: demo2's profile opens.
  ASSERT_TRUE(waitFor([&] {
    auto* profile = dynamic_cast<KWFriendProfileViewController*>(top());
    return profile && profile->user() && profile->user()->userId == devserver::kDemo2UID;
  })) << (top() ? top()->className() : "none");
  shot("walkthrough_photo_access_scanned_demo2");
}

TEST_F(KWPhotoAccessWalkthroughTest, ARefusedAlbumIsAllowedFromThePickerAndThePrivacySwitchesChangeIt) {
  auto* mine = openMyProfile();
  ASSERT_TRUE(mine);
  chooseFromAlbum(*mine);
  ASSERT_TRUE(answerAccessPrompt(/*allow=*/false));
  // Refused: the picker says so, and offers to allow it here.
  ASSERT_TRUE(waitFor([&] {
    return picker() && driver_->findByText(localizedPhraseForKey("ky_media_no_access_title")) &&
           driver_->findByAccessibilityId(RZAssetPickerNoAccessView::kAllowButtonID);
  }));
  EXPECT_EQ(gridItems(), 0);
  shot("walkthrough_photo_access_refused");
  ASSERT_TRUE(driver_->tapAccessibilityId(RZAssetPickerNoAccessView::kAllowButtonID));
  ASSERT_TRUE(waitFor([&] { return gridItems() > 2; }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.cancel"));
  ASSERT_TRUE(waitFor([&] { return !picker(); }));

  // Privacy's switch refuses it again; the picker shows no photos and asks nothing.
  auto* privacy = openPrivacy();
  ASSERT_TRUE(privacy);
  auto photos = accessRow(*privacy, KWPrivacySettingViewController::kPhotoAccessElementKey);
  ASSERT_TRUE(photos && photos->isOn());
  auto* toggle = dynamic_cast<platform::ui::Switch*>(photos->cellAccessoryView().get());
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver_->tap(*toggle));
  ASSERT_TRUE(waitFor([&] {
    auto row = accessRow(*privacy, KWPrivacySettingViewController::kPhotoAccessElementKey);
    return row && !row->isOn() && row->subTitle() == localizedPhraseForKey("ky_access_denied");
  }));
  shot("walkthrough_photo_access_privacy_refused");
  ASSERT_TRUE(roads_->backToPortalHome());
  mine = openMyProfile();
  ASSERT_TRUE(mine);
  chooseFromAlbum(*mine);
  ASSERT_TRUE(waitFor(
      [&] { return picker() && driver_->findByAccessibilityId(RZAssetPickerNoAccessView::kAllowButtonID); }));
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_photo_access_prompt")));
  EXPECT_EQ(gridItems(), 0);
}

}  // namespace
}  // namespace tolvan
