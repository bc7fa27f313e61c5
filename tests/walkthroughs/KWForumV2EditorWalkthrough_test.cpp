// The Forum V2 editor as a person uses it: the app launches signed in with
// the demo account on game 7, whose portal's Forum tab is forum 701; the
// write button opens the editor; the person types a title and content,
// picks a photo from the demo library, types "@" to mention a buddy, chooses
// the "Guides" category, adds a link and sends: the new thread's page opens,
// the service holds the thread with its uploaded picture, the mention, the
// link and the category, the page shows the mention, and back on the forum
// tab the Latest list shows the thread at once, once, and once after a pull.
// Then a half-written thread is left with the back
// arrow (a draft is kept) and the next editor imports it. A picture of each
// screen goes to the UI gallery.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contacts/screens/KWContactsSelectViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"
#include "fixtures/KWForumV2WalkthroughFixture.h"
#include "forum/editor/KWForumLinkAlertController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "ui/views/KWTextView.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWForumV2EditorWalkthroughTest : public testing::KWForumV2WalkthroughTest {
 protected:
  void beforeLaunch() override {
    ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
    platform::photos::PhotoLibrary::shared().libraryDidChange();
  }
  bool tapElement(ForumV2EditorViewController& editor, int64_t type) {
    for (const auto& element : editor.bottomBarView()->elements())
      if (element->tag() == type) return driver_->tap(*element);
    return false;
  }
  KWForumImagePickerController* photoPicker() {
    auto holdsPicker = [](const platform::ui::ViewController& vc) {
      auto* n = dynamic_cast<const platform::ui::NavigationController*>(&vc);
      return n && !n->viewControllers().empty() &&
             dynamic_cast<KWForumImagePickerController*>(n->viewControllers().front().get());
    };
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(
        hub_->manager<KWUIManager>()->uiStack()->frontMostPresentedViewControllerOfClass(holdsPicker));
    return nav ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get()) : nullptr;
  }
  // Views on screen whose text begins with `title` (a row's title ends with
  // the pictures of its attachments).
  std::vector<platform::ui::View*> shownTitles(const std::string& title) {
    std::vector<platform::ui::View*> found;
    std::function<void(platform::ui::View&)> walk = [&](platform::ui::View& view) {
      if (view.isHidden()) return;
      if (view.textForLookup().rfind(title, 0) == 0 && !driver_->visibleRect(view).isNull())
        found.push_back(&view);
      for (const auto& sub : view.subviews()) walk(*sub);
    };
    window()->layoutIfNeeded();
    walk(*window());
    return found;
  }
  size_t shownRows(const std::string& title) { return shownTitles(title).size(); }
  // The forum's thread lists the devserver was asked for so far.
  size_t listRequests() {
    return server().requestLog().count("GET",
                                       "/api/forum/forums/" + std::to_string(kDemoForumID) + "/threads");
  }
  // The thread's page as the devserver serves it.
  std::string threadPage(uint64_t threadID) {
    devserver::HttpRequest request;
    request.service = "https";
    request.method = "GET";
    request.path = devserver::DemoForumV2ThreadPage::kPagePath;
    request.query = "t=" + std::to_string(threadID) + "&f=" + std::to_string(kDemoForumID);
    request.target = request.path + "?" + request.query;
    request.headers.set("Host", "127.0.0.1");
    return server().router().dispatch(request).body;
  }
  bool draftTitled(const std::string& title) {
    for (const auto& d : api_->drafts(devserver::kDemoUID, kDemoForumID))
      if (d.value("title", std::string()) == title) return true;
    return false;
  }
};

TEST_F(KWForumV2EditorWalkthroughTest,
       WritesAThreadWithAPhotoAMentionACategoryAndALinkThenImportsALeftDraft) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  auto* editor = openEditor();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(driver_->findByText("New thread"));
  picture("walkthrough_forumv2_editor_empty");

  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kTitleFieldID));
  ASSERT_TRUE(driver_->typeText("Walkthrough in the new forum"));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("Written with {braces} and a picture "));
  settle();
  EXPECT_TRUE(editor->isSendEnabled());

  // A photo from the library.
  ASSERT_TRUE(tapElement(*editor, KWContentCreateBottomBarElementTypePicture));
  // A fresh desktop asks first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto* p = photoPicker();
    return p && p->collectionView() && p->collectionView()->dataSource() &&
           p->collectionView()->numberOfItems(0) > 1;
  }));
  auto grid = photoPicker()->collectionView();
  auto* cell = grid->cellForItem(platform::ui::IndexPath::forItem(1, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver_->tap(*cell));
  settle();
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !photoPicker() && editor->imageViews().size() == 1;
  }));

  // A buddy mentioned by typing "@", which opens the contact picker.
  if (!editor->contentTextView()->isFirstResponder())
    ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("@"));
  auto* contacts = waitForTop<KWContactsSelectViewController>();
  ASSERT_TRUE(contacts);
  picture("walkthrough_forumv2_editor_mention");
  tap("Aino");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == editor && editor->taggedUsers().size() == 1;
  }));
  // The mention stands where the "@" was typed, with one "@".
  const std::string typed = editor->contentTextView()->attributedText().string();
  EXPECT_NE(typed.find("@Aino"), std::string::npos) << typed;
  EXPECT_EQ(typed.find("@@"), std::string::npos) << typed;

  // The category (once the forum's list came), then a link through the link alert.
  ASSERT_TRUE(runUntil([&] { return editor->functionBar()->categories().size() > 1; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorFunctionBar::kCategoryButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Guides") != nullptr;
  }));
  picture("walkthrough_forumv2_editor_categories");
  tap("Guides");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editor->functionBar()->categoryID() == 2u && !editor->presentedViewController();
  }));
  ASSERT_TRUE(tapElement(*editor, KWContentCreateBottomBarElementTypeLink));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWForumLinkAlertController*>(editor->presentedViewController().get()) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumLinkAlertController.field"));
  ASSERT_TRUE(driver_->typeText("https://example.test/guide"));
  tap("OK");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("https://example.test/guide") && !editor->presentedViewController();
  }));
  picture("walkthrough_forumv2_editor");

  // Send: the new thread's page opens, and the service holds it whole.
  ASSERT_TRUE(driver_->tap(*editor->bottomBarView()->sendBtn()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  auto sent = threadTitled("Walkthrough in the new forum");
  ASSERT_TRUE(sent);
  EXPECT_NE(page->loadURL().find("t=" + std::to_string((*sent)["thread_id"].get<uint64_t>())),
            std::string::npos)
      << page->loadURL();
  EXPECT_EQ((*sent)["category"], 2);
  const std::string content = (*sent)["content"];
  EXPECT_NE(content.find("\\{braces\\}"), std::string::npos) << content;
  json attachments = (*sent)["attachments"];
  if (attachments.is_string()) attachments = json::parse(attachments.get<std::string>());
  ASSERT_EQ(attachments.size(), 3u) << attachments.dump();
  EXPECT_EQ(attachments[0]["type"], "image");
  EXPECT_EQ(attachments[1]["type"], "tag");
  EXPECT_EQ(attachments[2]["type"], "link");
  EXPECT_EQ(attachments[1]["uid"], devserver::kDemo2UID);
  EXPECT_TRUE(threadPageLoaded(*page, "Walkthrough in the new forum"));
  // The page the devserver serves for it shows the mention, a link to Aino's profile.
  const auto served = threadPage((*sent)["thread_id"].get<uint64_t>());
  EXPECT_NE(served.find("data-uid=\"" + std::to_string(devserver::kDemo2UID) + "\">@Aino</a>"),
            std::string::npos)
      << served;
  picture("walkthrough_forumv2_editor_thread_page");
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  settle();
  // The forum tab's Latest list shows the new thread without a pull, once;
  // and once after a pull.
  EXPECT_TRUE(runUntil([&] {
    settle();
    return shownRows("Walkthrough in the new forum") == 1;
  }));
  picture("walkthrough_forumv2_editor_latest");
  const size_t listed = listRequests();
  driver_->drag({187, 150}, {187, 450}, 0.5, 20);
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(10));
    return listRequests() > listed && shownRows("Walkthrough in the new forum") > 0;
  }));
  settle();
  EXPECT_EQ(shownRows("Walkthrough in the new forum"), 1u);

  // A half-written thread left with the back arrow is kept as a draft.
  auto* halfWritten = openEditor();
  ASSERT_TRUE(halfWritten);
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kTitleFieldID));
  ASSERT_TRUE(driver_->typeText("Half-written in the new forum"));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("To be finished later"));
  ASSERT_TRUE(driver_->tap(*halfWritten->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return draftTitled("Half-written in the new forum");
  }));

  // The next editor offers it, and imports it when picked.
  picture("walkthrough_forumv2_editor_left");
  auto* next = openEditor();
  ASSERT_TRUE(next);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId(ForumV2EditorViewController::kImportDraftID) != nullptr;
  }));
  picture("walkthrough_forumv2_editor_offer");
  // The "saved" notice of the last editor fades after a moment.
  advance(std::chrono::seconds(2));
  settle();
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kImportDraftID));
  ASSERT_TRUE(waitForTop<ForumV2DraftsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Half-written in the new forum") != nullptr;
  }));
  picture("walkthrough_forumv2_editor_drafts");
  tap("Half-written in the new forum");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == next && next->titleTextField()->text() == "Half-written in the new forum";
  }));
  EXPECT_EQ(next->contentTextView()->attributedText().string(), "To be finished later");
  // The counter counts the imported title, as it counts a typed one.
  const auto counter = next->bottomBarView()->lblWordCount()->attributedText();
  EXPECT_EQ(counter ? counter->string() : "", "29/40");
  picture("walkthrough_forumv2_editor_imported");
}

}  // namespace
}  // namespace tolvan
