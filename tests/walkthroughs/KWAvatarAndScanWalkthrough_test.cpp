// The avatar change and the scanner's album road as a person uses them:
// signed in as the demo account, the Me tab's profile row opens My profile;
// its avatar row offers the camera and the album; the camera stand-in's
// photo goes through the crop screen and becomes the new avatar (uploaded
// to the devserver's file server with its 160 x 160 thumbnail, the id
// stored in its user directory, and shown on My profile). Then the chats
// tab's scan opens the scanner, whose album button picks demo2's code
// picture from the photo library and opens demo2's profile. Pictures of
// each step go to the UI gallery.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/FileServer.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "forum/picker/KWForumImagePickerAssetElement.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "hub/KWClientStream.h"
#include "media/editor/KWImageEditFooterView.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "platform/media/CameraCaptureViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIStack.h"
#include "store/KWUserVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWActionViewController.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

std::string avatarWalkHex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

class KWAvatarAndScanWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    devserver::addDemoBuddyAnswers(relay_);
    (void)devserver::addDemoChat(relay_, server().fileServer());
    // What make run does before the app starts: the demo library into the
    // empty photo library, and a camera that sees a scene.
    ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
    platform::photos::PhotoLibrary::shared().libraryDidChange();
    platform::media::CaptureDevice::shared().setFrameSource([] {
      auto scene = platform::ui::Image::solid(platform::ui::Color::rgb255(60, 140, 200), {640, 480});
      return scene;
    });
  }
  void TearDown() override {
    platform::media::CaptureDevice::shared().setFrameSource(nullptr);
    KWSignedInWalkthroughTest::TearDown();
  }
  platform::ui::ViewController* front() {
    return hub_->manager<KWUIManager>()->frontMostPresentedViewController();
  }
  // Waits with the clock going (transitions, the scanner's looks).
  template <class F>
  bool waitFor(F&& done) {
    return runWithTimeUntil([&] {
      settle();
      return done();
    });
  }
  // Whether an avatar under `view` shows the camera's scene (its blue, give
  // or take the file's compression).
  static bool showsCameraScene(platform::ui::View& view) {
    if (auto* avatar = dynamic_cast<KWAvatarView*>(&view)) {
      const auto image = avatar->singleAvatar()->image();
      if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0) return false;
      const auto p = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
      auto near = [](int a, int b) { return a - b < 16 && b - a < 16; };
      return near(p.r, 60) && near(p.g, 140) && near(p.b, 200);
    }
    for (const auto& sub : view.subviews())
      if (showsCameraScene(*sub)) return true;
    return false;
  }
  // The grid's photo cells in sight, and how many of them show a picture
  // (a blank waiting square is one colour all over).
  std::pair<int, int> gridThumbnailsShown() {
    int cells = 0, pictures = 0;
    auto grid = picker()->collectionView();
    for (int64_t item = 0; item < grid->numberOfItems(0); ++item) {
      auto* cell = dynamic_cast<KWForumImagePickerAssetElementCell*>(
          grid->cellForItem(platform::ui::IndexPath::forItem(item, 0)));
      if (!cell || driver_->visibleRect(*cell).width() <= 0) continue;
      ++cells;
      const auto image = cell->assetThumb().image();
      if (!image) continue;
      const int w = image->pixelWidth(), h = image->pixelHeight();
      const auto middle = image->pixelAt(w / 2, h / 2);
      for (const auto& [x, y] :
           {std::pair{w / 5, h / 5}, {4 * w / 5, h / 5}, {w / 5, 4 * h / 5}, {4 * w / 5, 4 * h / 5}})
        if (const auto p = image->pixelAt(x, y); p.r != middle.r || p.g != middle.g || p.b != middle.b) {
          ++pictures;
          break;
        }
    }
    return {cells, pictures};
  }
  KWForumImagePickerController* picker() {
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(front());
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get())
               : nullptr;
  }

  devserver::ChatRelay relay_;
};

TEST_F(KWAvatarAndScanWalkthroughTest, TheCameraPhotoCroppedBecomesTheAvatarAndTheAlbumCodeOpensDemo2) {
  launchSignedIn();
  const auto before = directory_.user(kDemoUID);
  ASSERT_TRUE(before);

  // Me tab → My profile → the avatar row: the camera or the album.
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  settle();
  tap("Demo");
  auto* mine = waitForTop<KWMyProfileViewController>();
  ASSERT_TRUE(mine);
  auto* avatarRow = mine->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(avatarRow);
  ASSERT_TRUE(driver_->tap(*avatarRow));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWActionViewController*>(front()) != nullptr; }));
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_action_avatar_album")));
  picture("walkthrough_avatar_sheet");

  // The camera stand-in takes what it sees; the crop screen frames a square.
  tap(localizedPhraseForKey("ky_action_avatar_camera"));
  ASSERT_TRUE(waitFor(
      [&] { return dynamic_cast<platform::media::CameraCaptureViewController*>(front()) != nullptr; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(platform::media::CameraCaptureViewController::kShutterButtonID));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWImageEditViewController*>(front()) != nullptr; }));
  auto* crop = dynamic_cast<KWImageEditViewController*>(front());
  EXPECT_EQ(crop->targetSize(), (platform::ui::Size{175, 175}));
  picture("walkthrough_avatar_crop");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));

  // The upload names the file and the directory keeps it as the avatar.
  std::string avatarID;
  ASSERT_TRUE(waitFor([&] {
    auto user = directory_.user(kDemoUID);
    if (!user || user->avatarID.size() != 32 || user->avatarID == before->avatarID) return false;
    avatarID = user->avatarID;
    return true;
  }));
  const auto name = avatarWalkHex(avatarID);
  ASSERT_TRUE(server().fileServer().file(name));
  auto thumbnail = server().fileServer().file(name + "_tn");
  ASSERT_TRUE(thumbnail);
  auto thumb = platform::ui::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(thumbnail->data()), thumbnail->size()));
  ASSERT_TRUE(thumb);
  EXPECT_LE(thumb->pixelWidth(), 160);
  EXPECT_LE(thumb->pixelHeight(), 160);
  EXPECT_EQ(dynamic_cast<KWMyProfileViewController*>(top()), mine);
  EXPECT_FALSE(dynamic_cast<KWImageEditViewController*>(front()));
  // The new picture comes down for the profile's row: the row shows what
  // the camera saw.
  ASSERT_TRUE(waitFor([&] {
    auto* row = mine->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
    return row && showsCameraScene(*row);
  }));
  picture("walkthrough_avatar_changed");

  // The chats tab's scan: the scanner, its album button, demo2's code.
  ASSERT_TRUE(testing::walkBackToRoot(
      *driver_, [&] { return portal()->navController().get(); },
      [&](auto condition) { return runUntil(condition); }));
  settle();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatsViewController::kAddButtonID));
  ASSERT_TRUE(
      waitFor([&] { return driver_->findByText(localizedPhraseForKey("ky_title_qr_code")) != nullptr; }));
  tap(localizedPhraseForKey("ky_title_qr_code"));
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<KWQRCodeScannerViewController*>(top()) != nullptr; }));
  // A fresh desktop asks for the camera, then for the photos; the person allows both.
  ASSERT_TRUE(answerAccessPrompt());
  // The camera sees no code: the scanner waits.
  ASSERT_TRUE(waitFor([&] {
    auto* s = dynamic_cast<KWQRCodeScannerViewController*>(top());
    return s && s->isAnimating();
  }));
  advance(std::chrono::seconds(1));
  settle();
  picture("walkthrough_qr_scanner");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeScannerViewController::kAlbumButtonID));
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(waitFor([&] {
    auto* p = picker();
    return p && p->collectionView() && p->collectionView()->dataSource() &&
           p->collectionView()->numberOfItems(0) > 2;
  }));
  // The album's thumbnails come in every square.
  ASSERT_TRUE(waitFor([&] {
    const auto [cells, shown] = gridThumbnailsShown();
    return cells >= 9 && shown == cells;
  }));
  // The newest photo after the camera cell: demo2's code.
  auto* cell = picker()->collectionView()->cellForItem(platform::ui::IndexPath::forItem(1, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell));
  settle();
  // The tap's reload keeps every thumbnail in sight.
  const auto [cells, shown] = gridThumbnailsShown();
  EXPECT_GE(cells, 9);
  EXPECT_EQ(shown, cells);
  picture("walkthrough_qr_album_pick");
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  ASSERT_TRUE(waitFor([&] {
    auto* profile = dynamic_cast<KWFriendProfileViewController*>(top());
    return profile && profile->user() && profile->user()->userId == kDemo2UID;
  })) << (top() ? top()->className() : "none")
      << " front " << (front() ? front()->className() : "none") << " invalid "
      << (driver_->findByText(localizedPhraseForKey("ky_qr_code_invalid")) != nullptr) << " unknown "
      << (driver_->findByText(localizedPhraseForKey("ky_qr_code_unknown")) != nullptr);
  auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
  for (const auto& vc : nav->viewControllers())
    EXPECT_FALSE(dynamic_cast<KWQRCodeScannerViewController*>(vc.get()));
  picture("walkthrough_qr_album_demo2");
}

}  // namespace
}  // namespace tolvan
