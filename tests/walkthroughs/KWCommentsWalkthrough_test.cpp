// A thread's comments as a person reads them, on an X server of the test's
// own so that WebKitGTK draws the pages: from the portal's chat button to
// Aino's chat, its news link, the news page's thread, whose button asks the
// app for the comment list; a like; the newest comment's reply details with
// their pages of replies; a reply sent from the bar and deleted again; the
// ban sheet; a name opens its profile; a reply with a picture picked from
// the photo library. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "comments/compose/KWCommentInputBar.h"
#include "comments/screens/KWCommentElementCell.h"
#include "comments/screens/KWCommentLikeButton.h"
#include "comments/screens/KWCommentReplyDatasource.h"
#include "comments/screens/KWCommentReplyViewController.h"
#include "comments/screens/KWCommentsView.h"
#include "comments/screens/KWCommentsViewController.h"
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoPhotoLibrary.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWNewsLinkWalkthroughFixture.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWCommentsWalkthroughTest : public testing::KWNewsLinkWalkthroughTest {
 protected:
  void SetUp() override {
    KWNewsLinkWalkthroughTest::SetUp();
    if (IsSkipped()) return;
    comments_ = devserver::CommentService::of(server());
    comments_->addDemo(devserver::kDemoUID);
    // The newest comment gets a second page of replies.
    newest_ = comments_->newestComment(devserver::CommentService::kDemoObjectID);
    for (int i = 1; i <= 20; ++i)
      comments_->addComment(devserver::CommentService::kDemoObjectID, 10005,
                            "Reply number " + std::to_string(i), newest_);
  }
  void tapOnPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  // The cell that shows `text` as its message.
  KWCommentElementCell* rowShowing(const std::string& text) {
    settle();
    for (auto* view : driver_->findAllByText(text)) {
      for (auto* up = view; up; up = up->superview())
        if (auto* cell = dynamic_cast<KWCommentElementCell*>(up)) return cell;
    }
    return nullptr;
  }
  // Scrolls the list until `found` holds (or the list ends).
  bool scrollUntil(platform::ui::TableView& table, const std::function<bool()>& found) {
    for (int i = 0; i < 30 && !found(); ++i) {
      const auto frame = table.convertRect(table.bounds(), nullptr);
      driver_->drag({frame.midX(), frame.maxY() - 40}, {frame.midX(), frame.minY() + 40}, 0.3, 10);
      runUntil([] { return false; }, std::chrono::milliseconds(30));
      advance(std::chrono::milliseconds(500));
      settle();
    }
    return found();
  }

  std::shared_ptr<devserver::CommentService> comments_;
  uint64_t newest_ = 0;
};

TEST_F(KWCommentsWalkthroughTest, AThreadsCommentsLikeRepliesAReplyDeletedAndTheBanSheet) {
  launchSignedIn();
  auto* news = openNewsFromAinosChat();
  ASSERT_TRUE(news);
  tapOnPage(100, 300 + 5 * 56 + 14);  // "A thread's comments"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan Thread" && news->provider()->engine()->picture() != nullptr;
  }));
  picture("comments_thread_page");

  // The page's button opens the thread's comment list.
  tapOnPage(100, 200 + 22);
  auto* list = waitForTop<KWCommentsViewController>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return rowShowing("Look at this clip @Aino!") != nullptr;
  }));
  picture("comments_list");

  // A like on the newest comment reaches the service.
  // The button takes the finger once nothing stands over the list any more
  // (on a loaded machine the list's loading HUD may still be going).
  KWCommentElementCell* newestRow = nullptr;
  ASSERT_TRUE(runWithTimeUntil([&] {
    newestRow = rowShowing("Look at this clip @Aino!");
    return newestRow && driver_->tap(newestRow->likeButton());
  }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return server().requestLog().count("POST", "/api/likes/create/") == 1;
  }));
  picture("comments_liked");

  // The row opens its reply details: the root comment and the first page.
  newestRow = rowShowing("Look at this clip @Aino!");
  ASSERT_TRUE(newestRow);
  ASSERT_TRUE(driver_->tap(newestRow->timeLabel()));
  auto* replies = waitForTop<KWCommentReplyViewController>();
  ASSERT_TRUE(replies);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return replies->commentsView() && rowShowing("Nice find!") != nullptr;
  }));
  // The repliers' faces come from the avatar CDN the comments name: Chidi's
  // row and both of Dagny's in sight.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughFacesShown(*driver_, 10004) >= 1 &&
           testing::walkthroughFacesShown(*driver_, 10005) >= 2;
  })) << "Chidi's and Dagny's avatars not shown";
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), 10004));
  picture("comments_reply_details");
  auto view = replies->commentsView();
  auto ds = view->commentReplyDatasource();
  ASSERT_TRUE(runUntil([&] {
    settle();
    return ds->rootComment()->replyComments.size() >= 20;
  }));
  // The second page comes with the more row at the end of the list.
  platform::ui::View* more = nullptr;
  ASSERT_TRUE(scrollUntil(*view->tableView(), [&] {
    more = driver_->findByAccessibilityId("KWCommentMoreElementCell.more");
    return more && !more->isHidden() && driver_->visibleRect(*more).size.height > 20;
  }));
  ASSERT_TRUE(driver_->tap(*more));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return ds->stopFetching() && ds->rootComment()->replyComments.size() == 23;
  }));
  EXPECT_EQ(view->commentReplyDatasource()->rootComment()->replyComments.size(), 23u);
  picture("comments_reply_second_page");

  // A reply from the bar, then deleted by its author.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.input"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return view->entryBar()->inputState() == 1;
  }));
  ASSERT_TRUE(driver_->typeText("Count me in"));
  picture("comments_reply_typed");
  ASSERT_TRUE(driver_->tap(*view->entryBar()->commentEntryBarActiveView()->bottomBar()->sendBtn()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return server().requestLog().count("POST", "/api/comments/create/") == 1;
  }));
  KWCommentElementCell* mine = nullptr;
  ASSERT_TRUE(scrollUntil(*view->tableView(), [&] { return (mine = rowShowing("Count me in")) != nullptr; }));
  picture("comments_reply_sent");
  ASSERT_TRUE(driver_->tap(mine->btnDelete()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(localizedPhraseForKey("ky_comment_delete_confirm")) != nullptr;
  }));
  picture("comments_delete_confirm");
  tap(localizedPhraseForKey("ky_bt_ok"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return server().requestLog().count("POST", "/api/comments/delete/") +
               server().requestLog().count("POST", "/api/comments/admin/delete/") ==
           1;
  }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return rowShowing("Count me in") == nullptr;
  }));

  // The demo account administers game 7's comments: Ban opens the sheet.
  auto* other = rowShowing("Reply number 20");
  ASSERT_TRUE(other);
  ASSERT_TRUE(driver_->tap(other->btnBan()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(localizedPhraseForKey("ky_time_forever")) != nullptr;
  }));
  // The lengths read as lengths, not as times gone by.
  EXPECT_TRUE(driver_->findByText("1 day"));
  EXPECT_TRUE(driver_->findByText("1 month"));
  EXPECT_FALSE(driver_->findByText("1 day ago"));
  picture("comments_ban_sheet");
  tap(localizedPhraseForKey("ky_bt_cancel"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(localizedPhraseForKey("ky_time_forever")) == nullptr;
  }));
  EXPECT_EQ(server().requestLog().count("POST", "/api/user/ban/"), 0u);

  // A name opens the author's profile.
  other = rowShowing("Reply number 20");
  ASSERT_TRUE(other);
  ASSERT_TRUE(driver_->tap(other->usernameLabel()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() != replies;
  }));
  picture("comments_profile");
}

TEST_F(KWCommentsWalkthroughTest, AReplyWithAPictureChosenFromThePhotoLibrary) {
  // What make run does before the app starts: the demo library into the empty photo library.
  ASSERT_TRUE(devserver::writeDemoPhotoLibrary(platform::photos::PhotoLibrary::shared().folder()));
  platform::photos::PhotoLibrary::shared().libraryDidChange();
  launchSignedIn();
  auto* news = openNewsFromAinosChat();
  ASSERT_TRUE(news);
  tapOnPage(100, 300 + 5 * 56 + 14);  // "A thread's comments"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan Thread" && news->provider()->engine()->picture() != nullptr;
  }));
  tapOnPage(100, 200 + 22);
  ASSERT_TRUE(waitForTop<KWCommentsViewController>());
  KWCommentElementCell* newestRow = nullptr;
  ASSERT_TRUE(runWithTimeUntil([&] {
    newestRow = rowShowing("Look at this clip @Aino!");
    return newestRow && driver_->tap(newestRow->timeLabel());
  }));
  auto* replies = waitForTop<KWCommentReplyViewController>();
  ASSERT_TRUE(replies);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return replies->commentsView() && rowShowing("Nice find!") != nullptr;
  }));
  auto view = replies->commentsView();

  // The bar's picture button opens the photo library; one picture, Done.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.input"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return view->entryBar()->inputState() == 1;
  }));
  ASSERT_TRUE(driver_->typeText("From my album"));
  const auto& elements = view->entryBar()->commentEntryBarActiveView()->bottomBar()->elements();
  auto pictureButton = std::find_if(elements.begin(), elements.end(), [](const auto& b) {
    return b->tag() == KWContentCreateBottomBarElementTypePicture;
  });
  ASSERT_NE(pictureButton, elements.end());
  ASSERT_TRUE(driver_->tap(**pictureButton));
  // A fresh desktop asks first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  auto picker = [&]() -> KWForumImagePickerController* {
    auto* nav = dynamic_cast<platform::ui::NavigationController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get())
               : nullptr;
  };
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto* p = picker();
    return p && p->collectionView() && p->collectionView()->dataSource() &&
           p->collectionView()->numberOfItems(0) > 1;
  }));
  picture("comments_reply_picker");
  ASSERT_TRUE(testing::dragGridAndTapItem(
      *driver_, *picker()->collectionView(), 1, [this] { settle(); }, [this](auto d) { advance(d); }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWForumImagePickerNavigationBar.done"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !picker() && driver_->findByAccessibilityId("KWCommentInputBar.preview") != nullptr;
  }));
  // The bar shows the picked picture small beside the text.
  const auto& preview = view->entryBar()->commentEntryBarActiveView()->imagePreview();
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return !preview->previewImages().empty() && preview->previewImages()[0] != nullptr;
  }));
  picture("comments_reply_with_picture");

  // Sent: the picture goes to the file server, the reply carries its address.
  ASSERT_TRUE(driver_->tap(*view->entryBar()->commentEntryBarActiveView()->bottomBar()->sendBtn()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return server().requestLog().count("POST", "/api/comments/create/") == 1;
      },
      std::chrono::seconds(60)));
  auto request = server().requestLog().last("POST", "/api/comments/create/");
  const auto attachments = request->json()["extra_data"]["attachments"];
  ASSERT_EQ(attachments.size(), 1u) << request->json().dump();
  const std::string url = attachments[0]["url"];
  EXPECT_TRUE(server().fileServer().file(url.substr(url.rfind('/') + 1))) << url;
  ASSERT_TRUE(scrollUntil(*view->tableView(), [&] { return rowShowing("From my album") != nullptr; }));
  picture("comments_reply_with_picture_sent");
}

}  // namespace
}  // namespace tolvan
