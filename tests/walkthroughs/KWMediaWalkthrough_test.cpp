// Pictures as a person sees them in the running app: the Chats tab with
// Aino's face, her conversation with her picture, the picture full screen,
// and the buddy list with every form of avatar (uploaded, legacy custom,
// legacy system on the region's CDN).
// Every picture comes through the session's image manager: one download per
// address in the devserver's request log, however many rows show it, and a
// picture seen once is on disk for the next run. Snapshots of each screen go
// to the UI gallery.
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
#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/KWMediaManager.h"
#include "net/KWLoginManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/KWFileManager.h"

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
    devserver::addDemoAvatars(directory_, server().fileServer());
    devserver::addDemoLegacyAvatars(directory_);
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

  devserver::ChatRelay relay_;
  devserver::DemoChat demoChat_;
};

TEST_F(KWMediaWalkthroughTest, AvatarsAndAinosPictureComeOnceThroughTheImageManager) {
  launchSignedIn();
  // The login fetched the server's configuration file (the legacy avatars' bases).
  ASSERT_TRUE(runUntil([&] { return downloads(devserver::kDemoServerConfigPath) == 1; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  // Aino's face: her uploaded avatar's thumbnail.
  const auto aino = directory_.user(kDemo2UID);
  ASSERT_TRUE(aino && aino->avatarID.size() == 32);
  static const char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char c : aino->avatarID) {
    name.push_back(kHex[c >> 4]);
    name.push_back(kHex[c & 15]);
  }
  const std::string ainoAvatar = "/fileserver/download/" + name + "_tn";
  const auto avatarURL = hub_->managerMedia()->urlForAvatarId(aino->avatarID, true);
  ASSERT_TRUE(avatarURL);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return downloads(ainoAvatar) == 1 &&
           hub_->managerImage()->hasCachedImageForURL(avatarURL->absoluteString());
  }));
  settle();
  picture("walkthrough_media_chats");

  tap("Aino");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  KWNonSystemMessageCellImage* pictureCell = nullptr;
  const std::string thumbnail = "/fileserver/download/" + demoChat_.pictureFileName + "_tn";
  ASSERT_TRUE(runUntil([&] {
    driver_->drag({187, 150}, {187, 600}, 0.3, 10);
    settle();
    for (const auto& cell : chat->tableView()->visibleCells())
      if (auto* c = dynamic_cast<KWNonSystemMessageCellImage*>(cell.get())) pictureCell = c;
    return pictureCell != nullptr && downloads(thumbnail) == 1 && pictureCell->image() &&
           !pictureCell->isLoadingShown();
  }));
  picture("walkthrough_media_conversation");

  ASSERT_TRUE(driver_->tap(pictureCell->bubbleView()));
  auto* viewer = waitForTop<KWMessageFullImageViewController>();
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(runUntil([&] { return viewer->currentPageView() && viewer->currentPageView()->image(); }));
  EXPECT_EQ(downloads("/fileserver/download/" + demoChat_.pictureFileName), 1u);
  picture("walkthrough_media_picture");

  // Back to the tabs with the bar's back button, then the buddy list: every
  // form of avatar id (uploaded, legacy custom, legacy system).
  auto* nav = hub_->managerUI()->frontMostNavigationController();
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
  const auto emeka = directory_.user(10006);
  ASSERT_TRUE(emeka);
  const std::string custom = devserver::PictureHost::customAvatarPath(10006, 0x80000002u);
  bool seen = runUntil([&] {
    settle();
    return driver_->findByText("Emeka") != nullptr && downloads(custom) == 1 &&
           downloads("/mox/resource/avatar/7.jpg") == 1;
  });
  ASSERT_TRUE(seen) << custom;
  const auto emekaURL = hub_->managerMedia()->urlForAvatarId(emeka->avatarID, true);
  ASSERT_TRUE(emekaURL);
  const auto bastianURL = hub_->managerMedia()->urlForAvatarId(directory_.user(10003)->avatarID, true);
  ASSERT_TRUE(bastianURL);
  ASSERT_TRUE(runUntil([&] {
    return hub_->managerImage()->hasCachedImageForURL(emekaURL->absoluteString()) &&
           hub_->managerImage()->hasCachedImageForURL(bastianURL->absoluteString());
  }));
  settle();
  picture("walkthrough_media_buddies");
  expectOneDownloadPerAddress();

  // The next run: a new image manager over the same folders finds the
  // pictures on disk, without a download.
  settle();
  hub_->managerFile()->loadFromCache("images/none");  // the queued writes are done
  const auto& files = hub_->managerFileClient();
  const std::string fullURL = files->downloadURLWithFileName(demoChat_.pictureFileName, false);
  auto restarted = KWManager::make<KWImageManager>(*hub_);
  EXPECT_TRUE(restarted->image(fullURL)) << fullURL;
  EXPECT_TRUE(restarted->image(avatarURL->absoluteString())) << avatarURL->absoluteString();
  // The demo picture has no thumbnail on the file server: its row asked
  // once, got a 404, kept nothing and showed the picture itself.
  EXPECT_FALSE(restarted->image(files->downloadURLWithFileName(demoChat_.pictureFileName, true)));
}

}  // namespace
}  // namespace tolvan
