// A commentable web page as a person meets it, on an X server of the test's
// own so that WebKitGTK draws the pages: from the portal's chat button to
// Aino's chat, its news link, the thread page and its "Discuss it" link,
// whose page asks the app for the comment entry bar. The bar opens the
// thread's comments from the bottom; a draft survives a tap on the page; a
// comment is sent; the bar's share opens the link share sheet; the page's
// own buttons open the screenshot share, Aino's forum profile and her
// threads and the news page with the thread's comments, and hide the bar
// again. Pictures of each step go to the UI
// gallery.
#include <gtest/gtest.h>

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "comments/compose/KWCommentInputBar.h"
#include "comments/screens/KWCommentElementCell.h"
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoWebComments.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWNewsLinkWalkthroughFixture.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "forumv2/profile/ForumProfileHeader.h"
#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "sharing/screens/KWShareViewController.h"
#include "sharing/screens/ScreenShotShareViewController.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

constexpr const char* kWebCommentsNewest = "Look at this clip @Aino!";

class KWWebCommentsWalkthroughTest : public testing::KWNewsLinkWalkthroughTest {
 protected:
  void SetUp() override {
    KWNewsLinkWalkthroughTest::SetUp();
    if (IsSkipped()) return;
    devserver::CommentService::of(server())->addDemo(devserver::kDemoUID);
  }
  // A point of the page, in the page's own coordinates.
  void tapPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  bool pageTitled(KWWebViewController& screen, const std::string& title) {
    return runUntil([&] {
      settle();
      return screen.title() == title && screen.provider()->engine()->picture() != nullptr;
    });
  }
  bool commentRowShown(const std::string& text) {
    for (auto* view : driver_->findAllByText(text))
      for (auto* up = view; up; up = up->superview())
        if (dynamic_cast<KWCommentElementCell*>(up)) return true;
    return false;
  }
  KWShareViewController* shareSheet() {
    return dynamic_cast<KWShareViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  void closeShareSheet() {
    auto* sheet = shareSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver_->tap(*sheet->cancelButton()));
    ASSERT_TRUE(runUntil([&] {
      settle();
      return shareSheet() == nullptr;
    }));
  }
  // The back button of the screen on top: its own themed bar's, else the stack's.
  platform::ui::View* themedBack(platform::ui::View& view) {
    if (auto* bar = dynamic_cast<KWThemedNavigationBar*>(&view); bar && bar->backBtn() && !bar->isHidden())
      return bar->backBtn().get();
    for (const auto& sub : view.subviews())
      if (auto* found = themedBack(*sub)) return found;
    return nullptr;
  }
  void backTo(KWWebViewController* page, const char* backID = nullptr) {
    settle();
    if (backID) {
      ASSERT_TRUE(driver_->tapAccessibilityId(backID));
      ASSERT_TRUE(runUntil([&] {
        settle();
        return top() == page;
      }));
      return;
    }
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    ASSERT_TRUE(nav && top());
    auto* back = themedBack(*top()->view());
    if (!back && !nav->isNavigationBarHidden()) {
      auto& bar = nav->navigationBar();
      if (!bar.leftViews().empty())
        back = bar.leftViews().front().get();
      else
        back = bar.backButton().get();
    }
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver_->tap(*back));
    ASSERT_TRUE(runUntil([&] {
      settle();
      return top() == page;
    }));
  }
  size_t requests(const char* method, const char* path) { return server().requestLog().count(method, path); }
};

TEST_F(KWWebCommentsWalkthroughTest, APagesCommentBarOpensTheCommentsSendsSharesAndThePageOpensProfiles) {
  launchSignedIn();
  auto* page = openNewsFromAinosChat();
  ASSERT_TRUE(page);
  ASSERT_TRUE(pageTitled(*page, "Tolvan News"));
  EXPECT_FALSE(page->commentObjectID());  // the news page has no comments
  tapPage(100, 300 + 5 * 56 + 14);        // "A thread's comments"
  ASSERT_TRUE(pageTitled(*page, "Tolvan Thread"));
  tapPage(100, 304 + 22);  // "Discuss it under the comment bar"
  ASSERT_TRUE(pageTitled(*page, devserver::DemoWebComments::kTitle));

  // The page asked for the bar of the demo thread; its count comes from the service.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->commentObjectID() == devserver::CommentService::kDemoObjectID && page->commentsBar() &&
           page->commentsBar()->stats() && page->commentsBar()->stats()->commentAndReplyCount > 0;
  }));
  auto bar = page->commentsBar();
  EXPECT_FALSE(page->bottomContainer()->isHidden());
  EXPECT_LE(page->provider()->view()->frame().maxY(), page->bottomContainer()->frame().minY());
  picture("web_comments_bar");

  // The comment button opens the thread's comments from the bottom, and closes them.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.comment"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bar->state() == 1 && commentRowShown(kWebCommentsNewest);
  }));
  picture("web_comments_sheet");
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.comment"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bar->state() == 0 && !commentRowShown(kWebCommentsNewest);
  }));

  // A tap on the page closes the open input and keeps what was typed.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.input"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bar->inputState() == 1;
  }));
  ASSERT_TRUE(driver_->typeText("Aino takes it"));
  picture("web_comments_typing");
  tapPage(200, 40);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bar->inputState() == 0;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.input"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bar->inputState() == 1 && driver_->findByText("Aino takes it") != nullptr;
  }));
  ASSERT_TRUE(driver_->tap(*bar->commentEntryBarActiveView()->bottomBar()->sendBtn()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return requests("POST", "/api/comments/create/") == 1 && bar->inputState() == 0;
  }));
  picture("web_comments_sent");

  // The bar's share opens the link share sheet for the page.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWCommentEntryBar.share"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return shareSheet() != nullptr;
  }));
  EXPECT_EQ(shareSheet()->shareURL(), "https://www.tolvan.test/discuss");
  EXPECT_EQ(shareSheet()->gameID(), 7u);
  picture("web_comments_share_sheet");
  closeShareSheet();

  // The page's own share of its link: the same sheet, through the bridge.
  tapPage(100, 264 + 22);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return shareSheet() != nullptr;
  }));
  closeShareSheet();

  // A picture of the page to share, with the app's QR code.
  tapPage(100, 316 + 22);
  ASSERT_TRUE(waitForTop<ScreenShotShareViewController>());
  picture("web_comments_screenshot_share");
  backTo(page);

  // Aino's forum profile and her threads in game 7's forum.
  tapPage(100, 160 + 22);
  auto* profile = waitForTop<ForumProfileViewController>();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  picture("web_comments_forum_profile");
  backTo(page, ForumProfileHeader::kBackButtonID);
  tapPage(100, 212 + 22);
  ASSERT_TRUE(waitForTop<ForumV2UserThreadsViewController>());
  picture("web_comments_user_threads");
  backTo(page, ForumV2UserThreadsViewController::kBackButtonID);

  // The news opened with the thread's comments: a new page with its list open.
  tapPage(100, 472 + 22);
  KWWebViewController* news = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    news = dynamic_cast<KWWebViewController*>(top());
    return news && news != page && news->commentObjectID() == devserver::CommentService::kDemoObjectID &&
           news->commentsBar()->state() == 1 && commentRowShown(kWebCommentsNewest);
  }));
  picture("web_comments_news_with_list");
  // Back first closes the list, then leaves the page.
  ASSERT_TRUE(news->navBar() && news->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*news->navBar()->backBtn()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == page;
  }));

  // The page hides the bar: the page takes the bottom again.
  tapPage(100, 368 + 22);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !page->commentObjectID() && page->bottomContainer()->isHidden();
  }));
  EXPECT_DOUBLE_EQ(page->provider()->view()->frame().maxY(), page->view()->bounds().height());
  picture("web_comments_hidden");
}

}  // namespace
}  // namespace tolvan
