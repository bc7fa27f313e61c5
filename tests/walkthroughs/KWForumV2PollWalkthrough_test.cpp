// The poll editor as a person uses it: the app launches signed in with the
// demo account on game 7, whose portal's Forum tab is forum 701; the vote
// button opens the thread editor with the poll panel; the person types a
// title and a text, three options (one added with the add row), allows
// several choices, picks a week and the "Guides" category, and sends: the
// new thread's page opens, the service holds the poll as it was written, and
// back on the list the new thread's row shows its poll badge. A picture of
// each screen goes to the UI gallery.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWForumV2WalkthroughFixture.h"
#include "fixtures/KWPortalPageOf.h"
#include "forumv2/ForumV2Thread.h"
#include "forumv2/editor/poll/ForumV2NewOptionView.h"
#include "forumv2/editor/poll/ForumV2VoteButton.h"
#include "forumv2/editor/poll/ForumV2VoteView.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2ThreadListVoteView.h"
#include "forumv2/screens/ForumV2ThreadView.h"
#include "forumv2/screens/ForumV2ViewController.h"
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSwitch.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWPullToRefresh.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWForumV2PollWalkthroughTest : public testing::KWForumV2WalkthroughTest {
 protected:
  ForumV2ThreadListViewController* shownList() {
    auto* wrapper = dynamic_cast<KWRCTForumV2ViewWrapper*>(kwPortalPageOf(portal())->forumView().get());
    auto* forum = wrapper ? wrapper->forumVC().get() : nullptr;
    return forum ? dynamic_cast<ForumV2ThreadListViewController*>(forum->currentVC().get()) : nullptr;
  }
  // Drags the editor's page up, as a person would, until `view` is in sight
  // above the keyboard.
  void reveal(ForumV2EditorViewController& editor, platform::ui::View& view) {
    for (int i = 0; i < 8 && driver_->visibleRect(view).isEmpty(); ++i) {
      const auto page = editor.scrollView()->convertRect(editor.scrollView()->bounds(), nullptr);
      driver_->drag({page.midX(), page.minY() + 200}, {page.midX(), page.minY() + 40});
      settle();
    }
  }
  void tapShown(ForumV2EditorViewController& editor, platform::ui::View& view) {
    reveal(editor, view);
    ASSERT_TRUE(driver_->tap(view));
    settle();
  }
  // Scrolls the editor until `view` is in sight, then types into it.
  void typeInto(ForumV2EditorViewController& editor, platform::ui::View& view, const std::string& text) {
    reveal(editor, view);
    ASSERT_TRUE(driver_->tap(view)) << text;
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
};

TEST_F(KWForumV2PollWalkthroughTest, TheVoteButtonWritesAPollWithThreeOptionsAndItsRowShowsTheBadge) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId(ForumV2ThreadListViewController::kCreateVoteButtonID) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2ThreadListViewController::kCreateVoteButtonID));
  auto* editor = waitForTop<ForumV2EditorViewController>();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->voteView());
  auto* poll = dynamic_cast<ForumV2VoteView*>(editor->voteView()->view().get());
  ASSERT_TRUE(poll);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return poll->categoryBtns().size() > 1;
  }));
  picture("walkthrough_forumv2_poll_empty");

  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kTitleFieldID));
  ASSERT_TRUE(driver_->typeText("Which map for the weekend cup?"));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("Pick the maps you want to play."));
  settle();
  EXPECT_FALSE(editor->isSendEnabled());  // no two options yet

  typeInto(*editor, poll->optionsViews().at(0)->textField(), "Harbour");
  typeInto(*editor, poll->optionsViews().at(1)->textField(), "Canyon");
  EXPECT_TRUE(editor->isSendEnabled());
  tapShown(*editor, *poll->lastOption().btn());
  ASSERT_EQ(poll->optionsViews().size(), 3u);
  typeInto(*editor, poll->optionsViews().at(2)->textField(), "Summit");
  tapShown(*editor, poll->multipleChoiceSwitch());
  tapShown(*editor, *poll->deadlineButtons().at(1));
  ForumV2VoteButton* guides = nullptr;
  for (const auto& b : poll->categoryBtns())
    if (b->currentTitle() == "Guides") guides = b.get();
  ASSERT_TRUE(guides);
  tapShown(*editor, *guides);
  EXPECT_EQ(poll->categoryID(), 2u);
  picture("walkthrough_forumv2_poll");

  // Send: the thread's page opens, and the service holds the poll as written.
  ASSERT_TRUE(driver_->tap(*editor->bottomBarView()->sendBtn()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  auto sent = threadTitled("Which map for the weekend cup?");
  ASSERT_TRUE(sent);
  EXPECT_EQ((*sent)["category"], 2);
  json attachments = (*sent)["attachments"];
  if (attachments.is_string()) attachments = json::parse(attachments.get<std::string>());
  ASSERT_EQ(attachments.size(), 1u) << attachments.dump();
  const auto& vote = attachments[0];
  EXPECT_EQ(vote["type"], "vote");
  EXPECT_EQ(vote["multiple_choice"], true);
  EXPECT_EQ(vote["valid_period"], 604800);
  ASSERT_EQ(vote["options"].size(), 3u) << vote.dump();
  const char* expected[] = {"Harbour", "Canyon", "Summit"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(vote["options"][i]["content"], expected[i]);
    EXPECT_EQ(vote["options"][i]["option_id"], i);
  }
  EXPECT_TRUE(threadPageLoaded(*page, "Which map for the weekend cup?"));
  picture("walkthrough_forumv2_poll_thread_page");

  // Back on the list, a pull shows the new poll first with its badge.
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  auto* list = shownList();
  ASSERT_TRUE(list);
  settle();
  driver_->drag({187, 150}, {187, 450}, 0.5, 20);
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(10));
    const auto& threads = list->logic()->threads();
    return !threads.empty() && threads.front().title == "Which map for the weekend cup?" &&
           kwPullToRefreshView(*list->tableView())->state() == KWPullToRefreshStateNormal;
  }));
  settle();
  EXPECT_TRUE(ForumV2ThreadHasVoteAttachment(list->logic()->threads().front()));
  auto* title = driver_->findByText("Which map for the weekend cup?");
  ASSERT_TRUE(title);
  // The row's poll badge: three days would say 3, the week chosen says 7.
  EXPECT_TRUE(driver_->findByText("Ends in 7 days"));
  picture("walkthrough_forumv2_poll_listed");
}

}  // namespace
}  // namespace tolvan
