// A forum video with its thread's comments, as a person meets it, on an X
// server of the test's own so that WebKitGTK draws the pages: from the
// portal's chat button to Aino's chat, its news link, the bridge page, whose
// button asks the app to play the finals clip with its thread's comments
// (the newer forum's "Tournament highlights #39"). The window plays the clip with the comment list under it,
// headed by the thread's summary row; full screen turns the player and
// hides the comment bar, back brings the bar again. On the older forum's
// portal tab, a thread row's comment button opens the thread's page with
// its comment list open. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "comments/KWCommentObjectID.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "comments/screens/KWCommentDatasource.h"
#include "comments/screens/KWCommentsView.h"
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoClipComments.h"
#include "devserver/ForumApi.h"
#include "devserver/ForumV2Api.h"
#include "devserver/GameCatalog.h"
#include "devserver/Messenger.h"
#include "fixtures/KWNewsLinkWalkthroughFixture.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forum/screens/KWForumThreadBottomBar.h"
#include "forum/screens/KWForumThreadBottomBarIconView.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumThreadSummaryElement.h"
#include "forum/screens/KWForumViewController.h"
#include "forum/screens/KWRCTForumViewWrapper.h"
#include "forum/video/KWForumVideoOverlayView.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "live/pip/KWTVForumVideoPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIPortalStack.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWPIPForumCommentsWalkthroughTest : public testing::KWNewsLinkWalkthroughTest {
 protected:
  void SetUp() override {
    KWNewsLinkWalkthroughTest::SetUp();
    if (IsSkipped()) return;
    // The newer forum's demo and the clip thread's comments, as `make run` has them.
    devserver::ForumV2Api::of(server())->addDemoForums(devserver::kDemoUID, devserver::kDemoBlacklistedUID);
    devserver::addDemoClipComments(*devserver::CommentService::of(server()), devserver::kDemoUID);
  }
  // A place of the page (in the page's own points) tapped with a finger.
  void tapOnBridgePage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  // The clip's window waits on the web engine's click and two devserver
  // answers: the app's clock keeps pace with real time, so that its request
  // time-outs cannot fire before a loaded devserver answers.
  bool settleFor(const std::function<bool()>& condition) {
    return runWithTimeUntil([&] {
      settle();
      return condition();
    });
  }
  // Brings the player's controls up with a tap on a free part of the picture.
  void showControls(KWForumVideoPlayerView& player) {
    if (player.overlayView()->alpha() > 0) return;
    const auto frame = player.convertRect(player.bounds(), nullptr);
    driver_->tap({frame.origin.x + frame.size.width * 0.25, frame.origin.y + frame.size.height * 0.3});
    ASSERT_TRUE(settleFor([&] { return player.overlayView()->alpha() == 1; }));
  }
};

TEST_F(KWPIPForumCommentsWalkthroughTest, TheFinalsClipPlaysOverItsThreadsComments) {
  launchSignedIn();
  auto* news = openNewsFromAinosChat();
  ASSERT_TRUE(news);
  tapOnBridgePage(100, 300 + 4 * 56 + 22);  // "Ask the app from a page"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan Bridge" && news->provider()->engine()->picture() != nullptr;
  }));
  tapOnBridgePage(100, 200 + 6 * 52 + 22);  // "Play the finals clip"

  // The window: the clip on the forum player, the thread's comments under it.
  auto* stack = portal();
  std::shared_ptr<KWTVForumCommentPIPProvider> provider;
  KWCommentsView* comments = nullptr;
  ASSERT_TRUE(settleFor([&] {
    auto root = kwPortalPIPRootOf(stack);
    provider = root ? std::dynamic_pointer_cast<KWTVForumCommentPIPProvider>(root->provider()) : nullptr;
    comments = provider ? dynamic_cast<KWCommentsView*>(provider->bottomView().get()) : nullptr;
    // The newest comment heads the latest ones; the oldest falls out of sight
    // when the thread's summary row comes before the comments do.
    return comments && !driver_->findAllByText("Who was casting the final?").empty();
  })) << "no comments pane under the clip: provider "
      << (provider != nullptr) << ", pane " << (comments != nullptr);
  EXPECT_EQ(provider->commentObjectID(), devserver::kDemoClipCommentObjectID);
  EXPECT_EQ(comments->threadID(), devserver::kDemoClipCommentObjectID);
  EXPECT_EQ(comments->forumID(), devserver::kDemoClipForumID);
  // The portal runs the newer forum: its entry bar, and no clip link to share.
  EXPECT_EQ(provider->commentsRequest().entryBarMode, 2u);
  EXPECT_FALSE(provider->commentsRequest().shareURL);
  // The thread's summary row heads the list.
  ASSERT_TRUE(settleFor([&] {
    auto row = comments->datasource()->threadSummaryElement();
    return row && driver_->findByText("Tournament highlights #39") != nullptr;
  })) << "no summary row";
  auto* player = dynamic_cast<KWForumVideoPlayerView*>(provider->player().get());
  ASSERT_TRUE(player);
  ASSERT_TRUE(settleFor([&] { return player->player() && player->player()->framesShown() > 0; }))
      << player->hlsURL().value_or("no url") << " in state " << player->state();
  EXPECT_TRUE(player->hlsURL()->ends_with("/clip/finals/360.m3u8"));
  auto* pip = kwPortalPIPRootOf(stack)->pipController()->pipView().get();
  EXPECT_GE(comments->frame().minY(), player->convertRect(player->bounds(), pip).maxY() - 1);
  EXPECT_TRUE(comments->showBottomBar());
  EXPECT_FALSE(comments->entryBar()->isHidden());
  picture("walkthrough_pip_forum_comments");

  // Full screen turns the player across the window; the comment bar goes.
  const auto before = pip->orientation();
  showControls(*player);
  ASSERT_TRUE(driver_->tap(*player->overlayView()->fullScreenBtn()));
  ASSERT_TRUE(settleFor([&] { return pip->orientation() != before; }));
  EXPECT_FALSE(comments->showBottomBar());
  picture("walkthrough_pip_forum_comments_full_screen");
  showControls(*player);
  ASSERT_TRUE(driver_->tap(*player->overlayView()->backBtn()));
  ASSERT_TRUE(settleFor([&] { return pip->orientation() == before; }));
  EXPECT_TRUE(comments->showBottomBar());
  picture("walkthrough_pip_forum_comments_back");
}

class KWForumRowCommentsWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
    devserver::ForumApi::of(server())->addDemoForum(devserver::kDemoUID);
    // The older forum is the Forum tab of a game whose portal has no Forum V2 tab.
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  KWForumThreadListViewController* shownForumList() {
    auto* wrapper = dynamic_cast<KWRCTForumViewWrapper*>(kwPortalPageOf(portal())->forumView().get());
    auto* forum = wrapper ? wrapper->forumVC().get() : nullptr;
    return forum ? dynamic_cast<KWForumThreadListViewController*>(forum->currentVC().get()) : nullptr;
  }
};

TEST_F(KWForumRowCommentsWalkthroughTest, ARowsCommentButtonOpensTheThreadsPageWithItsComments) {
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  KWForumThreadListViewController* list = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    list = shownForumList();
    return list && list->datasource()->fetchedFirstBatch() && !list->datasource()->threads().empty();
  }));
  settle();
  // The first thread's row and its bar, scrolled into sight under the topic card.
  const auto thread = list->datasource()->threads().front();
  KWForumThreadElementCell* row = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    for (const auto& cell : list->tableView()->visibleCells()) {
      auto* own = dynamic_cast<KWForumThreadElementCell*>(cell.get());
      if (own && own->bottomBar() && own->bottomBar()->thread() &&
          own->bottomBar()->thread()->threadObjectID() == thread.threadObjectID())
        row = own;
    }
    return row != nullptr;
  }));
  // Its count, the comments the thread's list holds (none: the caption).
  EXPECT_EQ(row->bottomBar()->commentView().lbl().text(), thread.commentCount()
                                                              ? std::to_string(thread.commentCount())
                                                              : localizedPhraseForKey("ky_bt_comment"));
  picture("walkthrough_forum_row_bottom_bar");

  // Somebody has commented on the thread: under the comment service's name
  // for a forum thread of Singapore's portal of this game.
  const std::string objectID =
      kwCommentObjectIDForForumThread(thread.threadID(), "SG", devserver::kDemoSecondGameID, false);
  auto comments = devserver::CommentService::of(server());
  comments->setUser(10002, "Aino", "https://avatar.tolvan.test/10002.png");
  comments->addComment(objectID, 10002, "Lovely colours on this one!");

  ASSERT_TRUE(driver_->tap(row->bottomBar()->commentView()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->commentObjectID() == objectID && page->commentsBar() && page->commentsBar()->state() == 1 &&
           !driver_->findAllByText("Lovely colours on this one!").empty();
  })) << "the thread's page has no open comment list";
  EXPECT_NE(page->loadURL().find(std::to_string(thread.threadID())), std::string::npos) << page->loadURL();
  picture("walkthrough_forum_row_comments");
}

}  // namespace
}  // namespace tolvan
