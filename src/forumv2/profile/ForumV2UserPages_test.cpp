// A user's threads under the collapsing header (scrolls and pulls of each
// size, the follower summary, follow and a refused unfollow) and the
// followed users' list (its states, rows, the cache and a failed pull).
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumUserElement.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/profile/ForumV2ProfileTestFixture.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {
namespace {

class ForumV2UserPagesTest : public testing::ForumV2ProfileTest {
 protected:
  ForumV2UserThreadsViewController* openThreads(uint64_t uid, const std::string& name) {
    ForumV2ForumUser user;
    user.uid = uid;
    user.name = name;
    auto shown =
        awaitSignal(profileNavigation_->navigateToForumV2UserThreads(ForumV2Opts(kForum, 7), user).take(1));
    EXPECT_EQ(shown.values.size(), 1u);
    return top<ForumV2UserThreadsViewController>();
  }
  size_t requests(const std::string& suffix) {
    size_t n = 0;
    for (const auto& r : forumRequests())
      n += r.path.size() >= suffix.size() &&
           r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0;
    return n;
  }
};

TEST_F(ForumV2UserPagesTest, TheHeaderCollapsesBeforeTheListScrollsAndComesBackBeforeAPull) {
  api_->seedThreads(kForum, 25, 42);
  api_->setFollowerCount(42, 12);
  auto* screen = openThreads(42, "Aino");
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->showNavigationBar());
  ASSERT_TRUE(runUntil([&] { return screen->headerView()->lblFollowerCount().text() == "12"; }));
  ASSERT_TRUE(runUntil([&] { return screen->headerView()->lblThreadCount().text() == "25"; }));
  window_->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(screen->titleView()->alpha(), 0);
  EXPECT_DOUBLE_EQ(screen->headerView()->alpha(), 1);
  EXPECT_DOUBLE_EQ(screen->headerView()->frame().y(), screen->navDivider().frame().maxY());
  pictures("forumv2_user_threads");

  constexpr double D = 93;
  auto& table = *screen->tableView();
  const size_t pages = requests("/threads");
  // A short push moves only the header: the table stays at 0, no more pages.
  table.setContentOffset({0, 31});
  EXPECT_NEAR(screen->topBarProgression(), 31 / D, 1e-9);
  EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);
  EXPECT_NEAR(screen->titleView()->alpha(), 31 / D, 1e-9);
  EXPECT_NEAR(screen->headerView()->alpha(), 1 - 1.5 * 31 / D, 1e-9);
  // One fast push past the end: collapsed, the table scrolled by the rest.
  table.setContentOffset({0, 93});
  EXPECT_DOUBLE_EQ(screen->topBarProgression(), 1);
  EXPECT_NEAR(table.contentOffset().y, 93 - (1 - 31 / D) * D, 1e-9);
  EXPECT_DOUBLE_EQ(screen->titleView()->alpha(), 1);
  EXPECT_DOUBLE_EQ(screen->headerView()->alpha(), 0);
  settle();
  EXPECT_EQ(requests("/threads"), pages);
  // Back at the list's top, a pull brings the header back first.
  table.setContentOffset({0, 0});
  table.setContentOffset({0, -31});
  EXPECT_NEAR(screen->topBarProgression(), 1 - 31 / D, 1e-9);
  EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);
  // A larger pull: fully expanded, the rest reaches the table.
  table.setContentOffset({0, -93});
  EXPECT_DOUBLE_EQ(screen->topBarProgression(), 0);
  EXPECT_NEAR(table.contentOffset().y, -93 + (1 - 31 / D) * D, 1e-9);
  // At two thirds of the collapse the header is gone.
  table.setContentOffset({0, 0});
  table.setContentOffset({0, D * 2 / 3});
  EXPECT_NEAR(screen->headerView()->alpha(), 0, 1e-9);
  // A status-bar tap shows the whole header again.
  screen->didScrollToTop(*screen->datasource());
  window_->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(screen->topBarProgression(), 0);
  EXPECT_DOUBLE_EQ(screen->headerView()->alpha(), 1);
}

TEST_F(ForumV2UserPagesTest, AFollowReachesTheForumAndARefusedUnfollowPutsTheHeaderBack) {
  api_->setFollowerCount(42, 12);
  auto* screen = openThreads(42, "Aino");
  ASSERT_TRUE(screen);
  auto& header = *screen->headerView();
  ASSERT_TRUE(runUntil([&] { return header.lblFollowerCount().text() == "12"; }));
  header.didTapFollow();
  EXPECT_EQ(header.lblFollowerCount().text(), "13");
  ASSERT_TRUE(runUntil([&] { return api_->followees(7).count(42) == 1; }));
  settle();
  // The success clears the cached summary (once its answer is in): a later
  // look asks the forum once and gets the new count.
  const size_t asked = requests("/followers");
  ASSERT_TRUE(runUntil([&] {
    auto again = value(manager_->requestFollowers(42, kForum, true));
    return !again.followerList.empty() && again.followerList[0].followerCount == 13u;
  }));
  EXPECT_EQ(requests("/followers"), asked + 1);

  api_->setAnswer("DELETE", "/follows", 500, nullptr, 1);
  header.didTapFollow();
  EXPECT_EQ(header.lblFollowerCount().text(), "12");
  ASSERT_TRUE(runUntil([&] { return header.lblFollowerCount().text() == "13"; }));
  EXPECT_TRUE(header.btnFollow().followed());
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  EXPECT_EQ(api_->followees(7).count(42), 1u);
}

TEST_F(ForumV2UserPagesTest, FollowingListStatesRowsCacheAndAFailedPull) {
  api_->setUserName(42, "Aino");
  api_->setUserName(43, "Chidi");
  auto shown =
      awaitSignal(profileNavigation_->navigateToForumV2FollowedWithOpts(ForumV2Opts(kForum, 7)).take(1));
  EXPECT_EQ(shown.values.size(), 1u);
  auto* screen = top<ForumV2FollowingViewController>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Following");
  EXPECT_TRUE(screen->showNavigationBar());
  auto rows = [&] { return screen->datasource()->rootElement()->sections().at(0)->rows(); };
  // Nobody followed: the following empty state of the forum's game.
  ASSERT_TRUE(runUntil([&] { return !screen->isLoading(); }));
  ASSERT_EQ(rows().size(), 1u);
  auto* empty = dynamic_cast<KWForumEmptyElement*>(rows()[0].get());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->viewType(), 2u);
  EXPECT_EQ(empty->gameID(), 7u);
  EXPECT_EQ(screen->tableView()->backgroundColor(), currentAppTheme()->common()->bgColor());

  (void)value(manager_->requestFollow(43, kForum, true));
  (void)value(manager_->requestFollow(42, kForum, true));
  // A pull asks the server, whatever the cache holds.
  const size_t asked = requests("/followees");
  kwStartLoading(*screen->tableView(), false, true);
  ASSERT_TRUE(runUntil([&] { return rows().size() == 2; }));
  EXPECT_EQ(requests("/followees"), asked + 1);
  auto* first = dynamic_cast<KWForumUserElement*>(rows()[0].get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->followee().uid, 42u);
  EXPECT_EQ(screen->tableView()->backgroundColor(), currentAppTheme()->common()->tableGapColor());
  settle();
  pictures("forumv2_following");

  // A tap opens that user's threads; coming back asks nothing new.
  const size_t beforeTap = requests("/followees");
  rows()[1]->selectedCellForTableView(*screen->tableView());
  ASSERT_TRUE(runUntil([&] { return top<ForumV2UserThreadsViewController>() != nullptr; }));
  EXPECT_EQ(top<ForumV2UserThreadsViewController>()->user().uid, 43u);
  nav_->popViewController(false);
  settle();
  EXPECT_EQ(requests("/followees"), beforeTap);

  // A failed pull keeps the last rows, without a message.
  api_->setAnswer("GET", "/followees", 500, nullptr, 1);
  kwStartLoading(*screen->tableView(), false, true);
  EXPECT_TRUE(screen->isLoading());
  ASSERT_TRUE(runUntil([&] { return !screen->isLoading(); }));
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));

  // A first load that fails: the empty state, no message.
  nav_->popToRootViewController(false);
  signIn(8);
  KWTestHub::install<ForumV2Manager>(*hub_, manager_);
  api_->setAnswer("GET", "/followees", 500, nullptr, 1);
  (void)awaitSignal(profileNavigation_->navigateToForumV2FollowedWithOpts(ForumV2Opts(kForum, 7)).take(1));
  auto* failed = top<ForumV2FollowingViewController>();
  ASSERT_TRUE(failed);
  ASSERT_TRUE(runUntil([&] { return !failed->isLoading(); }));
  EXPECT_FALSE(failed->followeeList());
  EXPECT_TRUE(dynamic_cast<KWForumEmptyElement*>(
      failed->datasource()->rootElement()->sections().at(0)->rows().at(0).get()));
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*failed->view()));
}

}  // namespace
}  // namespace tolvan
