// Pictures as a person sees them in the running app: the Chats tab with
// Aino's face, her conversation with her picture, the picture full screen,
// and the buddy list with every form of avatar (uploaded, legacy custom,
// legacy system on the region's CDN).
// Every picture comes through the session's image manager: one download per
// address in the devserver's request log, however many rows show it, and a
// picture seen once is on disk for the next run, which shows it without a
// download. Snapshots of each screen go to the UI gallery.
#include <initializer_list>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWMessageImageIndividualView.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemMessageCellImage.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoServerConfig.h"
#include "devserver/FileServer.h"
#include "devserver/PictureHost.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;

class KWMediaWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    devserver::addDemoBuddyAnswers(relay_);
    demoChat_ = devserver::addDemoChat(relay_, server().fileServer());
    // The avatar and CDN bases come in the messenger's live configuration file.
    devserver::publishDemoServerConfig(server());
  }
  size_t downloads(const std::string& path) { return server().requestLog().count("GET", path); }
  // Every file server download asked for at most once.
  void expectOneDownloadPerAddress() {
    std::map<std::string, size_t> counts;
    for (const auto& r : server().requestLog().requests())
      if (r.method == "GET" &&
          (r.path.rfind("/fileserver/download/", 0) == 0 || r.path.rfind("/avatar/user/", 0) == 0 ||
           r.path.rfind("/mox/resource/avatar/", 0) == 0))
        ++counts[r.path];
    for (const auto& [path, n] : counts) EXPECT_EQ(n, 1u) << path;
  }
  // Whether each of the users shows a picture of its own in the window (not
  // the theme's placeholder face): what a person sees once the download came.
  bool showsFacesOf(std::initializer_list<uint64_t> uids) {
    std::map<uint64_t, KWAvatarView*> avatars;
    mediaAvatarsUnder(*window(), avatars);
    const auto placeholder = currentAppTheme()->avatar()->iconDefault();
    for (uint64_t uid : uids) {
      auto it = avatars.find(uid);
      if (it == avatars.end()) return false;
      const auto image = it->second->singleAvatar()->image();
      if (!image || image == placeholder) return false;
    }
    return true;
  }
  static void mediaAvatarsUnder(platform::ui::View& view, std::map<uint64_t, KWAvatarView*>& out) {
    if (auto* avatar = dynamic_cast<KWAvatarView*>(&view); avatar && avatar->user() && !avatar->isHidden())
      out[avatar->user()->avatar_userId()] = avatar;
    for (const auto& sub : view.subviews()) mediaAvatarsUnder(*sub, out);
  }
  // Aino's conversation from the Chats tab, scrolled until her picture's
  // row shows a picture; answers the row, or null when it never did.
  KWNonSystemMessageCellImage* openAinosPicture() {
    tap("Aino");
    auto* chat = waitForTop<KWNonSystemMessageViewController>();
    if (!chat) return nullptr;
    KWNonSystemMessageCellImage* pictureCell = nullptr;
    const auto findPictureCell = [&] {
      pictureCell = nullptr;
      for (const auto& cell : chat->tableView()->visibleCells())
        if (auto* c = dynamic_cast<KWNonSystemMessageCellImage*>(cell.get())) pictureCell = c;
    };
    // A person drags the list down only while the picture is out of sight,
    // then waits for it to load where it stands: dragging on while it loads
    // left the list pulled past its top in the picture.
    runUntil([&] {
      settle();
      findPictureCell();
      if (!pictureCell) {
        driver_->drag({187, 150}, {187, 600}, 0.3, 10);
        settle();
        findPictureCell();
      }
      return pictureCell != nullptr && pictureCell->image() && !pictureCell->isLoadingShown();
    });
    return pictureCell && pictureCell->image() ? pictureCell : nullptr;
  }
  // The app quit and started again as a person does, on the same data
  // folder: the hub goes (its file writes finish with it) and a new launch
  // signs in.
  void relaunchSignedIn() {
    driver_.reset();
    platform::ui::Application::shared().setDelegate({});
    platform::ui::Application::shared().reset();
    delegate_.reset();
    host_.reset();
    hub_.reset();
    launchSignedIn();
  }

  devserver::ChatRelay relay_;
  devserver::DemoChat demoChat_;
};

TEST_F(KWMediaWalkthroughTest, AvatarsAndAinosPictureComeOnceAndFromTheDiskOnTheNextRun) {
  launchSignedIn();
  // The login fetched the server's configuration file (the legacy avatars' bases).
  ASSERT_TRUE(runUntil([&] { return downloads(devserver::kDemoServerConfigPath) == 1; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  // Aino's face: her uploaded avatar's thumbnail, fetched once.
  const auto aino = directory_.user(kDemo2UID);
  ASSERT_TRUE(aino && aino->avatarID.size() == 32);
  static const char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char c : aino->avatarID) {
    name.push_back(kHex[c >> 4]);
    name.push_back(kHex[c & 15]);
  }
  const std::string ainoAvatar = "/fileserver/download/" + name + "_tn";
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr && downloads(ainoAvatar) == 1 && showsFacesOf({kDemo2UID});
  }));
  picture("walkthrough_media_chats");

  const std::string thumbnail = "/fileserver/download/" + demoChat_.pictureFileName + "_tn";
  const std::string full = "/fileserver/download/" + demoChat_.pictureFileName;
  auto* pictureCell = openAinosPicture();
  ASSERT_TRUE(pictureCell);
  EXPECT_EQ(downloads(thumbnail), 1u);
  picture("walkthrough_media_conversation");

  ASSERT_TRUE(driver_->tap(pictureCell->bubbleView()));
  auto* viewer = waitForTop<KWMessageFullImageViewController>();
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(runUntil([&] { return viewer->currentPageView() && viewer->currentPageView()->image(); }));
  EXPECT_EQ(downloads(full), 1u);
  picture("walkthrough_media_picture");

  // Back to the tabs with the bar's back button, then the buddy list: every
  // form of avatar id (uploaded, legacy custom, legacy system).
  auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
  ASSERT_TRUE(nav);
  while (nav->viewControllers().size() > 1 && !dynamic_cast<KWChatContactsViewController*>(top())) {
    const auto& left = nav->navigationBar().leftViews();
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(driver_->tap(*left.front()));
    settle();
  }
  auto* container = dynamic_cast<KWChatContactsViewController*>(top());
  ASSERT_TRUE(container);
  auto& contactsSegment = *container->segmentControl().buttons().at(1);
  const auto r = contactsSegment.bounds();
  driver_->tap(contactsSegment.convertPoint({r.midX(), r.midY()}, nullptr));
  const std::string custom = devserver::PictureHost::customAvatarPath(10006, 0x80000002u);
  const std::string system = "/mox/resource/avatar/7.jpg";
  bool seen = runUntil([&] {
    settle();
    return driver_->findByText("Emeka") != nullptr && downloads(custom) == 1 && downloads(system) == 1 &&
           showsFacesOf({10006, 10003});
  });
  ASSERT_TRUE(seen) << custom;
  picture("walkthrough_media_buddies");
  expectOneDownloadPerAddress();

  // The next run finds the pictures on disk: Aino's face and her picture
  // show without a download. The demo picture has no thumbnail on the file
  // server: its row asked once, got a 404 and kept nothing, so it asks again
  // and shows the stored picture itself.
  relaunchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr && showsFacesOf({kDemo2UID});
  }));
  EXPECT_EQ(downloads(ainoAvatar), 1u);
  ASSERT_TRUE(openAinosPicture());
  EXPECT_EQ(downloads(full), 1u);
  EXPECT_EQ(downloads(thumbnail), 2u);
  picture("walkthrough_media_conversation_next_run");
}

}  // namespace
}  // namespace tolvan
