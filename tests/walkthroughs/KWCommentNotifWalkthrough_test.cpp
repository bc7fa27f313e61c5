// The comment notifications as a person reaches them: the app launches
// signed in with the demo account against the devserver's demo world; the
// Me tab's forum bar shows the unread count of game 7's comment
// notifications; its Comments button opens the list, where the five unread
// ones are tinted and the custom one shows its formatted text; Read all
// takes every tint away; a reply notification opens the reply screen of its
// comment. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "comments/KWCommentManager.h"
#include "comments/inbox/KWCommentNotifElementCell.h"
#include "comments/inbox/KWCommentsNotifViewController.h"
#include "comments/screens/KWCommentReplyViewController.h"
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

class KWCommentNotifWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    comments_ = devserver::CommentService::of(server());
    ASSERT_TRUE(comments_);
    comments_->addDemo(devserver::kDemoUID);
    launchSignedIn();
  }
  // Cells of the list now on screen, and how many of them are tinted.
  size_t tinted(KWCommentsNotifViewController& screen) {
    const auto unread = currentAppTheme()->comment()->colorCommentUnreadBG();
    size_t n = 0;
    for (const auto& cell : screen.tableView()->visibleCells())
      if (cell->backgroundColor() == unread) ++n;
    return n;
  }
  // The initials an avatar shows instead of a picture; empty when it shows a picture.
  static std::string initialsShown(const platform::ui::ImageView& face) {
    for (const auto& view : face.subviews())
      if (auto* label = dynamic_cast<const platform::ui::Label*>(view.get()); label && !label->isHidden())
        return label->text();
    return {};
  }
  std::shared_ptr<devserver::CommentService> comments_;
};

TEST_F(KWCommentNotifWalkthroughTest, MeCommentNotificationsReadAllAndAReply) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  // The first unread poll brings game 7's five unread notifications to the bar's badge. A poll
  // made while the region was still settling is asked again a few seconds later, so the clock
  // moves as a person's does.
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return driver_->findByText("Comments") && driver_->findByText("5");
  }));
  picture("walkthrough_comment_notifs_me");

  tap("Comments");
  auto* list = waitForTop<KWCommentsNotifViewController>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->datasource()->notificationSet().size() == 10; }));
  settle();
  // Newest first: the five unread ones lead, the custom one among them formatted.
  EXPECT_TRUE(driver_->findByText("Season two starts this Friday!"));
  EXPECT_EQ(tinted(*list), 5u);
  // Each row shows its commenter's own face, a commenter without one (and
  // the game's own notice) the initials (every row showed Aino's face).
  std::map<std::string, const platform::ui::Image*> faces;
  std::set<std::string> initials;
  ASSERT_TRUE(runUntil([&] {
    settle();
    faces.clear();
    initials.clear();
    bool loaded = true;
    for (const auto& cell : list->tableView()->visibleCells()) {
      auto* row = dynamic_cast<KWCommentNotifElementCell*>(cell.get());
      if (!row || !row->notif()) continue;
      const auto* face = row->avatarView()->singleAvatar();
      if (const auto shown = initialsShown(*face); !shown.empty()) {
        initials.insert(row->notif()->username + ": " + shown);
      } else if (!face->image() || face->image() == currentAppTheme()->avatar()->iconDefault()) {
        loaded = false;
      } else {
        EXPECT_TRUE(!faces.count(row->notif()->username) ||
                    faces[row->notif()->username] == face->image().get())
            << row->notif()->username << " shows two faces";
        faces[row->notif()->username] = face->image().get();
      }
    }
    return loaded && faces.size() >= 2;
  }));
  std::set<const platform::ui::Image*> distinct;
  for (const auto& [name, face] : faces) distinct.insert(face);
  EXPECT_EQ(distinct.size(), faces.size()) << "two commenters share a face";
  EXPECT_TRUE(faces.count("Aino") && faces.count("Chidi"));
  EXPECT_TRUE(initials.count("Bastian: B")) << ::testing::PrintToString(initials);
  EXPECT_TRUE(initials.count("Tolvan: T")) << ::testing::PrintToString(initials);
  picture("walkthrough_comment_notifs_list");

  tap("Read all");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return tinted(*list) == 0;
  }));
  picture("walkthrough_comment_notifs_read_all");
  // The service has them all read.
  for (const auto& n : comments_->notifications(devserver::kDemoUID)) EXPECT_EQ(n.value("status", 0), 1);

  // The newest is about a comment (kind 1): it opens that comment's replies.
  auto cells = list->tableView()->visibleCells();
  ASSERT_FALSE(cells.empty());
  auto* first = dynamic_cast<KWCommentNotifElementCell*>(cells.front().get());
  ASSERT_TRUE(first && first->notif());
  EXPECT_EQ(first->notif()->notifType, 1u);
  ASSERT_TRUE(driver_->tap(*first->actionBtn()));
  auto* replies = waitForTop<KWCommentReplyViewController>();
  ASSERT_TRUE(replies);
  EXPECT_EQ(replies->objectID(), first->notif()->objectID);
  ASSERT_TRUE(runUntil([&] { return replies->rootComment() != nullptr; }));
  settle();
  picture("walkthrough_comment_notifs_reply");
}

}  // namespace
}  // namespace tolvan
