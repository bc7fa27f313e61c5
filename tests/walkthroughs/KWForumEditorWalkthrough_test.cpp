// The older forum's thread editor as a person uses it: the app launches
// signed in with the demo account, whose photo library holds the demo
// pictures; on the portal's Forum tab the write button opens the editor;
// the person types a title and a body, picks five photos (the strip shows
// three and "+2"), attaches a link and sends: the thread's page opens and
// the service holds the thread with its pictures and link. Then a
// half-written thread is left (a draft is kept), and sent from My Posts'
// Drafts tab it is published. A picture of each screen goes to the UI gallery.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/ForumApi.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "forum/KWForumManager.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/editor/KWForumLinkAlertController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWMyThreadsViewController.h"
#include "hub/KWClientStream.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWForumEditorWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(devserver::kDemoUID);
    ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
    platform::photos::PhotoLibrary::shared().libraryDidChange();
    // The older forum is the Forum tab of a game whose portal has no Forum V2 tab.
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  void TearDown() override {
    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
        platform::photos::PhotoAuthorizationStatus::NotDetermined);
    KWSignedInWalkthroughTest::TearDown();
  }
  KWForumImagePickerController* editorPicker() {
    auto holdsPicker = [](const platform::ui::ViewController& vc) {
      auto* n = dynamic_cast<const platform::ui::NavigationController*>(&vc);
      return n && !n->viewControllers().empty() &&
             dynamic_cast<KWForumImagePickerController*>(n->viewControllers().front().get());
    };
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(
        hub_->managerUI()->uiStack()->frontMostPresentedViewControllerOfClass(holdsPicker));
    return nav ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get()) : nullptr;
  }
  int64_t editorPickerItems() {
    auto* p = editorPicker();
    return p && p->collectionView() && p->collectionView()->dataSource()
               ? p->collectionView()->numberOfItems(0)
               : 0;
  }
  void tapPickerItem(int64_t item) {
    auto grid = editorPicker()->collectionView();
    grid->scrollToItem(platform::ui::IndexPath::forItem(item, 0),
                       platform::ui::CollectionViewScrollPosition::Top, false);
    settle();
    auto* cell = grid->cellForItem(platform::ui::IndexPath::forItem(item, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver_->tap(*cell));
    settle();
  }
  // The editor's bar buttons: the photo library, the camera, the link.
  bool tapBarElement(KWForumCreateThreadViewController& editor, size_t index) {
    const auto& elements = editor.bottomBar()->elements();
    return index < elements.size() && driver_->tap(*elements[index]);
  }
  void openEditor() {
    ASSERT_TRUE(driver_->tapAccessibilityId(KWForumThreadListViewController::kCreateThreadButtonID));
    ASSERT_TRUE(waitForTop<KWForumCreateThreadViewController>());
    settle();
  }
  std::optional<json> threadTitled(const std::string& title) {
    for (uint64_t id = 5000; id < 5100; ++id)
      if (auto t = forum_->thread(devserver::ForumApi::kDemoForumID, id); t && (*t)["title"] == title)
        return t;
    return std::nullopt;
  }
  bool draftTitled(const std::string& title) {
    for (const auto& d : forum_->drafts(devserver::kDemoUID, devserver::ForumApi::kDemoForumID))
      if (d.value("title", std::string()) == title) return true;
    return false;
  }

  std::shared_ptr<devserver::ForumApi> forum_;
};

TEST_F(KWForumEditorWalkthroughTest, SendsAThreadWithPhotosAndALinkThenPublishesALeftDraft) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  openEditor();
  auto* editor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(editor);
  // The title has the focus on arrival.
  ASSERT_TRUE(driver_->typeText("Walkthrough thread"));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.body"));
  ASSERT_TRUE(driver_->typeText("Sent from the thread editor"));
  picture("walkthrough_forum_editor_text");

  // Five photos from the library.
  ASSERT_TRUE(tapBarElement(*editor, 0));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editorPickerItems() == 11;  // the camera and the ten pictures
  }));
  for (int64_t i : {1, 2, 3, 4, 5}) tapPickerItem(i);
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !editorPicker() && editor->selectedImages().size() == 5 && driver_->findByText("+2");
  }));

  // A link through the link alert.
  ASSERT_TRUE(tapBarElement(*editor, 2));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWForumLinkAlertController*>(editor->presentedViewController().get()) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumLinkAlertController.field"));
  ASSERT_TRUE(driver_->typeText("https://example.test/guide"));
  picture("walkthrough_forum_editor_link_alert");
  tap("OK");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("https://example.test/guide") && !editor->presentedViewController();
  }));
  picture("walkthrough_forum_editor");

  // Send: the new thread's page opens.
  ASSERT_TRUE(driver_->tap(*editor->bottomBar()->sendBtn()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  auto sent = threadTitled("Walkthrough thread");
  ASSERT_TRUE(sent);
  auto attachments = json::parse((*sent)["attachments"].get<std::string>());
  ASSERT_EQ(attachments.size(), 6u);
  EXPECT_EQ(attachments[0]["type"], "link");
  EXPECT_EQ(attachments[0]["link_url"], "https://example.test/guide");
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(attachments[i]["type"], "image");
  EXPECT_NE(page->loadURL().find("/article/" + std::to_string((*sent)["thread_id"].get<uint64_t>())),
            std::string::npos);
  picture("walkthrough_forum_editor_thread_page");
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // A half-written thread, left with the back arrow, is kept as a draft.
  openEditor();
  ASSERT_TRUE(driver_->typeText("Half-written thread"));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumCreateThreadViewController.body"));
  ASSERT_TRUE(driver_->typeText("To be finished later"));
  auto* halfWritten = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(halfWritten);
  ASSERT_TRUE(driver_->tap(*halfWritten->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Saved in drafts") != nullptr; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return draftTitled("Half-written thread");
  }));
  // The service's answer reaches the app over the loopback: let it come.
  for (int i = 0; i < 10; ++i) {
    runUntil([] { return false; }, std::chrono::milliseconds(30));
    settle();
  }
  // The HUD goes on the clock.
  advance(std::chrono::seconds(2));
  settle();

  // My Posts' Drafts tab lists it; sent from there it is published.
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  settle();
  tap("My Posts");
  auto* posts = waitForTop<KWMyThreadsViewController>();
  ASSERT_TRUE(posts);
  tap("Drafts");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Half-written thread") != nullptr;
  }));
  picture("walkthrough_forum_editor_drafts");
  tap("Half-written thread");
  auto* draftEditor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(draftEditor);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return draftEditor->titleTextView()->text() == "Half-written thread";
  }));
  picture("walkthrough_forum_editor_draft");
  EXPECT_EQ(draftEditor->mode(), KWForumCreateThreadModeDraft);
  ASSERT_TRUE(driver_->tap(*draftEditor->bottomBar()->sendBtn()));
  ASSERT_TRUE(waitForTop<KWMyThreadsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return threadTitled("Half-written thread").has_value() && !draftTitled("Half-written thread");
  }));
}

}  // namespace
}  // namespace tolvan
