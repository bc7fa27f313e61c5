// The chat's camera button as a person uses it: the app launches against
// the devserver signed in with the demo account, whose photo library holds
// the devserver's demo pictures (as make run copies them); from the chats
// the person opens Aino's chat, taps the camera button, allows the app
// its photos when it asks (a fresh desktop), switches the album
// in the popover, ticks three pictures, previews them and sends from the
// preview; the three pictures arrive in the chat. A picture of each screen
// goes to the UI gallery.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/Messenger.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "forum/picker/KWForumImagePickerAssetCheckboxElement.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "forum/picker/KWImagePickerPreviewController.h"
#include "input/screens/KWInputToolbar.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWPopoverController.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWPhotoPickerWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    devserver::addDemoBuddyAnswers(relay_);
    (void)devserver::addDemoChat(relay_, server().fileServer());
    // What make run does before the app starts: the demo library into the empty photo library.
    ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
    platform::photos::PhotoLibrary::shared().libraryDidChange();
  }
  // The relay's messages of the demo account's chat with Aino, as
  // sender:start of text, for a failure's message.
  std::string relayedSummary() {
    std::string out;
    for (const auto& m : relay_.messages(kDemoUID, 1, kDemo2UID))
      out += std::to_string(m.fromUID) + ":" + m.message.value_or("").substr(0, 12) + " ";
    return out;
  }
  // Pictures from the demo account that the relay holds for Aino.
  size_t picturesSentToAino() {
    size_t n = 0;
    for (const auto& m : relay_.messages(kDemoUID, 1, kDemo2UID))
      n += m.fromUID == kDemoUID && m.message.value_or("").rfind("<img ", 0) == 0;
    return n;
  }
  KWForumImagePickerController* picker() {
    auto holdsPicker = [](const platform::ui::ViewController& vc) {
      auto* n = dynamic_cast<const platform::ui::NavigationController*>(&vc);
      return n && !n->viewControllers().empty() &&
             dynamic_cast<KWForumImagePickerController*>(n->viewControllers().front().get());
    };
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(
        hub_->manager<KWUIManager>()->uiStack()->frontMostPresentedViewControllerOfClass(holdsPicker));
    if (!nav) return nullptr;
    return dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get());
  }
  int64_t gridItems() {
    auto* p = picker();
    return p && p->collectionView() && p->collectionView()->dataSource()
               ? p->collectionView()->numberOfItems(0)
               : 0;
  }
  // A person drags the grid until the item shows whole, then taps it.
  void tapGridItem(int64_t item) {
    ASSERT_TRUE(testing::dragGridAndTapItem(
        *driver_, *picker()->collectionView(), item, [this] { settle(); }, [this](auto d) { advance(d); }));
  }
  void letThumbnailsCome() {
    for (int i = 0; i < 10; ++i) {
      runUntil([] { return false; }, std::chrono::milliseconds(30));
      settle();
    }
  }

  devserver::ChatRelay relay_;
};

TEST_F(KWPhotoPickerWalkthroughTest, FromTheChatThroughTheAlbumsAndThePreviewToThreeSentPictures) {
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  tap("Aino");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  const size_t before = picturesSentToAino();

  // The camera button opens the chat's picker: ticks, and a send bar.
  ASSERT_FALSE(chat->inputToolbar()->cameraButton().isHidden());
  ASSERT_TRUE(driver_->tap(chat->inputToolbar()->cameraButton()));
  // A fresh desktop asks first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return gridItems() == 11;  // the camera and the ten pictures of All Photos (the clip is no photo)
  })) << "picker "
      << (picker() != nullptr) << " access " << (picker() && picker()->hasPermission()) << " items "
      << gridItems() << " group " << (picker() && picker()->assetsGroup());
  letThumbnailsCome();
  EXPECT_EQ(picker()->opts().type, 1);
  EXPECT_EQ(picker()->opts().limit, 9);
  EXPECT_TRUE(driver_->findByText("Send (0/9)"));
  picture("walkthrough_picker_all_photos");

  // The album popover: All Photos, Recently Added, City, Nature.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.title"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return picker()->albumPopover() && driver_->findByText("Nature");
  }));
  letThumbnailsCome();
  picture("walkthrough_picker_albums");
  tap("Nature");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !picker()->albumPopover() && gridItems() == 4;  // the camera and the album's three
  }));
  EXPECT_TRUE(driver_->findByText("Nature"));
  for (int64_t i : {1, 2, 3}) tapGridItem(i);
  EXPECT_TRUE(driver_->findByText("Send (3/9)"));
  letThumbnailsCome();
  picture("walkthrough_picker_nature_ticked");

  // The preview shows the three; its send sends them.
  ASSERT_TRUE(driver_->tapText("Preview"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWImagePickerPreviewController*>(top()) != nullptr;
  }));
  auto* preview = dynamic_cast<KWImagePickerPreviewController*>(top());
  EXPECT_EQ(preview->assets().size(), 3u);
  EXPECT_TRUE(driver_->findByText("1/3"));
  letThumbnailsCome();
  picture("walkthrough_picker_preview");
  ASSERT_TRUE(driver_->tapAccessibilityId("KWImagePickerPreviewController.send"));

  // The picker closes; the three pictures go up and arrive in the chat.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !picker() && dynamic_cast<KWNonSystemMessageViewController*>(top()) != nullptr;
  }));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return picturesSentToAino() == before + 3;
      },
      std::chrono::seconds(60)))
      << relayedSummary();
  letThumbnailsCome();
  picture("walkthrough_picker_sent");
}

}  // namespace
}  // namespace tolvan
