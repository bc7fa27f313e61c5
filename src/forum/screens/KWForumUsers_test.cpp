// The forum's user screens: the follow button's two states, the user
// header's counts and taps, the collapse arithmetic of a user's thread
// page, that page and the followed-users list against the devserver
// (counts, follow and a refused follow, rows, empty state, a failed first
// load), and their gallery pictures.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/screens/KWForumCollapsingUserHeader.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumScreensTestFixture.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumUserElement.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "forum/screens/KWForumUserThreadsViewController.h"
#include "forum/screens/KWForumUserViewController.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWForumUsersUnitTest : public testing::KWForumScreensTest {};

class UsersHeaderDelegate : public KWForumUserHeaderViewDelegate {
 public:
  void forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) override {
    taps.push_back(follow);
  }
  std::vector<bool> taps;
};

TEST_F(KWForumUsersUnitTest, FollowButtonStatesMoveTheLabelAndRecolour) {
  auto button = KWForumUserFollowBtn::create();
  const double iconW = button->icon().image()->size().width;
  ASSERT_GT(iconW, 0);
  button->setFrame(Rect{{0, 0}, button->sizeThatFits({})});
  button->layoutIfNeeded();
  EXPECT_EQ(button->followLbl().text(), "Follow");
  EXPECT_FALSE(button->icon().isHidden());
  EXPECT_DOUBLE_EQ(button->followLbl().frame().x(), 9 + iconW + 3);
  EXPECT_EQ(button->followLbl().textColor(), KWForumUserFollowBtn::followColor());
  EXPECT_DOUBLE_EQ(button->layer()->cornerRadius(), button->bounds().height() / 2);

  button->setFollowed(true);
  button->setFrame(Rect{{0, 0}, button->sizeThatFits({})});
  button->layoutIfNeeded();
  EXPECT_EQ(button->followLbl().text(), "Unfollow");
  EXPECT_TRUE(button->icon().isHidden());
  EXPECT_DOUBLE_EQ(button->followLbl().frame().x(), 12);
  EXPECT_DOUBLE_EQ(button->bounds().width(), 12 + button->followLbl().frame().width() + 12);
  EXPECT_EQ(button->followLbl().textColor(), currentAppTheme()->common()->primaryLighterTextColor());

  button->setFollowed(false);
  EXPECT_EQ(button->followLbl().text(), "Follow");
  EXPECT_FALSE(button->icon().isHidden());
  EXPECT_EQ(button->followLbl().textColor(), KWForumUserFollowBtn::followColor());
}

TEST_F(KWForumUsersUnitTest, HeaderCountsTapsAndOwnPage) {
  auto delegate = std::make_shared<UsersHeaderDelegate>();
  KWForumUser user;
  user.uid = 42;
  user.name = "Aino";
  auto header = KWForumUserHeaderView::create(KWScreenContext::of(hub_), {}, user, delegate);
  header->setFrame(Rect{0, 0, 375, KWForumUserHeaderView::desiredHeight()});
  header->layoutIfNeeded();
  EXPECT_EQ(header->lblFollowerCount().text(), "");
  EXPECT_FALSE(header->btnFollow().isHidden());

  // A tap before the summary has come changes nothing and reports nothing.
  header->didTapFollow();
  EXPECT_TRUE(delegate->taps.empty());
  EXPECT_FALSE(header->btnFollow().followed());

  header->updateWithFollowers(KWForumFollowers{41, false, 42});
  header->updateThreadCount(1234567890123ull);
  EXPECT_EQ(header->lblThreadCount().text(), "1234567890123");
  header->didTapFollow();
  EXPECT_EQ(header->lblFollowerCount().text(), "42");
  EXPECT_TRUE(header->btnFollow().followed());
  header->didTapFollow();
  EXPECT_EQ(header->lblFollowerCount().text(), "41");
  EXPECT_EQ(delegate->taps, (std::vector<bool>{true, false}));

  // An inconsistent summary (followed, 0 followers) never wraps below zero.
  header->updateWithFollowers(KWForumFollowers{0, true, 42});
  header->didTapFollow();
  EXPECT_EQ(header->lblFollowerCount().text(), "0");
  EXPECT_FALSE(header->btnFollow().followed());
  EXPECT_EQ(delegate->taps.back(), false);

  // The second row runs count, label, divider, count, label from the left.
  header->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(header->avatar().frame().x(), 15);
  EXPECT_DOUBLE_EQ(header->container().frame().x(), 93);
  EXPECT_DOUBLE_EQ(header->lblFollower().frame().x(), header->lblFollowerCount().frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(header->lblThread().frame().x(), header->lblThreadCount().frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(header->btnFollow().frame().maxX(), header->container().bounds().width());

  // On one's own page the follow button is hidden.
  user.uid = 7;
  header->updateWithForumUser(user);
  EXPECT_TRUE(header->btnFollow().isHidden());
}

TEST(KWForumHeaderCollapseStepTest, EachScrollCase) {
  constexpr double H = 93;
  struct Case {
    double p, y;
    double wantP;
    std::optional<double> wantOffset;
    bool listScrolls;
  };
  const Case cases[] = {
      {1, 50, 1, std::nullopt, true},        // collapsed: the list scrolls
      {0, 31, 31 / H, 0.0, false},           // a small push moves the header only
      {0.5, 93, 1, 93 - 0.5 * H, true},      // more than is left: the rest goes to the list
      {0, -20, 0, std::nullopt, true},       // fully shown: the pull reaches the list
      {1, -31, 1 - 31 / H, 0.0, false},      // a pull brings the header back first
      {0.25, -93, 0, -93 + 0.25 * H, true},  // a larger pull: the rest reaches the list
      {0.5, 0, 0.5, 0.0, false},             // the nested report of a reset offset changes nothing
  };
  for (const auto& c : cases) {
    auto step = KWForumHeaderCollapseStep::forScroll(c.p, c.y, H);
    EXPECT_NEAR(step.progression, c.wantP, 1e-9) << c.p << " " << c.y;
    EXPECT_EQ(step.offset.has_value(), c.wantOffset.has_value()) << c.p << " " << c.y;
    if (step.offset && c.wantOffset) EXPECT_NEAR(*step.offset, *c.wantOffset, 1e-9) << c.p << " " << c.y;
    EXPECT_EQ(step.listScrolls, c.listScrolls) << c.p << " " << c.y;
  }
}

// Both forums' user pages share one top; the older page's title keeps a
// 41-point margin and its table the height below the title bar, the newer
// page's title starts at the back button and its table ends at the bottom.
TEST_F(KWForumUsersUnitTest, TheCollapsingTopLaysOutEachPageByItsMetrics) {
  struct Case {
    KWForumCollapsingUserHeader::Metrics metrics;
    double titleX;
    double tableHeightExpanded;
    double tableHeightCollapsed;
  };
  const double S = platform::ui::Screen::main().statusBarHeight();
  const double px = KWTheme::pixel();
  const double D = KWForumUserHeaderView::desiredHeight();
  const double underBar = 568 - (S + 40 + px + px);
  for (const Case& c :
       {Case{{}, 41, 568 - (S + 41), 568 - (S + 41)},
        Case{{KWForumCollapsingUserHeader::kBackButtonSize, true}, 36, underBar - D, underBar}}) {
    SCOPED_TRACE(c.titleX);
    KWForumCollapsingUserHeader top(c.metrics);
    auto root = std::make_shared<platform::ui::View>(Rect{0, 0, 320, 568});
    top.install(*root, KWForumUserHeaderView::create(KWScreenContext::of(hub_), {}, KWForumUser{}, {}),
                "Aino");
    top.layout(root->bounds());
    EXPECT_EQ(root->subviews().back().get(), top.backBtn().get());
    EXPECT_DOUBLE_EQ(top.titleView()->frame().x(), c.titleX);
    EXPECT_DOUBLE_EQ(top.titleView()->frame().width(), 320 - 2 * c.titleX);
    EXPECT_DOUBLE_EQ(top.header()->frame().y(), S + 40 + px);
    EXPECT_DOUBLE_EQ(top.tableView()->frame().height(), c.tableHeightExpanded);
    // Collapsed, the header sits under the title bar.
    top.tableView()->setContentOffset({0, 2 * D});
    EXPECT_TRUE(top.absorbScroll().listScrolls);
    top.layout(root->bounds());
    EXPECT_DOUBLE_EQ(top.progression(), 1);
    EXPECT_DOUBLE_EQ(top.header()->frame().maxY(), S + 40 + px);
    EXPECT_DOUBLE_EQ(top.tableView()->frame().height(), c.tableHeightCollapsed);
  }
}

using KWForumUsersScreenTest = testing::KWForumNavigatedScreenTest;

TEST_F(KWForumUsersScreenTest, UserThreadsCountsFollowAndARefusedFollow) {
  api_->seedThreads(kForum, 25, 42);
  api_->setFollowerCount(42, 12);
  KWForumUser user;
  user.uid = 42;
  user.name = "Aino";
  auto sends = await(navigation_->navigateToForumUserThreadsWithForumOpts(opts(), user).take(1));
  EXPECT_EQ(sends.values.size(), 1u);
  auto* screen = top<KWForumUserThreadsViewController>();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->showNavigationBar());
  auto* logic = dynamic_cast<KWForumThreadListLogicUser*>(screen->datasource()->threadListLogic().get());
  ASSERT_TRUE(logic);
  EXPECT_EQ(logic->authorUserID(), 42u);
  EXPECT_FALSE(logic->showUser());
  ASSERT_TRUE(runUntil([&] { return screen->header()->lblFollowerCount().text() == "12"; }));
  ASSERT_TRUE(runUntil([&] { return screen->header()->lblThreadCount().text() == "25"; }));
  EXPECT_EQ(screen->datasource()->threads().size(), 20u);

  // The header's layout follows the progression: 0 shows it under the bar.
  window_->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(screen->titleView()->alpha(), 0);
  EXPECT_DOUBLE_EQ(screen->header()->alpha(), 1);
  pictures("forum_user_threads");

  // A follow shows at once and reaches the service.
  screen->header()->didTapFollow();
  EXPECT_EQ(screen->header()->lblFollowerCount().text(), "13");
  ASSERT_TRUE(runUntil([&] { return api_->followees(7).count(42) == 1; }));
  // An unfollow the service refuses puts the header back.
  server().faults().set("DELETE", "/api/v2/forums/12/follows", devserver::Fault::withStatus(500));
  screen->header()->didTapFollow();
  EXPECT_EQ(screen->header()->lblFollowerCount().text(), "12");
  ASSERT_TRUE(runUntil([&] { return screen->header()->lblFollowerCount().text() == "13"; }));
  EXPECT_TRUE(screen->header()->btnFollow().followed());
  server().faults().clearAll();

  // Two taps before any answer: what shows at the end is the last state the
  // service accepted, whichever of the two it refused.
  struct Double {
    bool followRefused;
    bool followed;
    const char* count;
  };
  screen->header()->didTapFollow();  // back to not followed, confirmed
  ASSERT_TRUE(runUntil([&] { return !screen->isFollowRunning(); }));
  settle();
  ASSERT_FALSE(screen->header()->btnFollow().followed());
  for (const Double& d : {Double{true, false, "12"}, Double{false, true, "13"}}) {
    SCOPED_TRACE(d.followRefused);
    if (d.followRefused)
      server().faults().set("POST", "/api/v2/forums/12/follows", devserver::Fault::withStatus(500));
    server().faults().set("DELETE", "/api/v2/forums/12/follows", devserver::Fault::withStatus(500));
    screen->header()->didTapFollow();
    screen->header()->didTapFollow();
    ASSERT_TRUE(screen->isFollowRunning());
    ASSERT_TRUE(runUntil([&] { return !screen->isFollowRunning(); }));
    settle();
    EXPECT_EQ(screen->header()->btnFollow().followed(), d.followed);
    EXPECT_EQ(screen->header()->lblFollowerCount().text(), d.count);
    server().faults().clearAll();
  }

  // A guest's tap opens the login and changes nothing.
  signInAndInstall(0);
  screen->header()->didTapFollow();
  EXPECT_EQ(logins_, 1);
  EXPECT_EQ(screen->header()->lblFollowerCount().text(), "13");

  // Scroll-to-top shows the whole header again.
  screen->tableView()->setContentOffset({0, 40});
  EXPECT_GT(screen->topBarProgression(), 0);
  EXPECT_DOUBLE_EQ(screen->tableView()->contentOffset().y, 0);
  screen->forumThreadListDatasourceDidScrollToTop(*screen->datasource());
  EXPECT_DOUBLE_EQ(screen->topBarProgression(), 0);
}

TEST_F(KWForumUsersScreenTest, FollowedListRowsEmptyStateAndFailedFirstLoad) {
  api_->setUserName(42, "Aino");
  api_->setUserName(43, "Chidi");
  // Nobody followed yet: the following list's empty state.
  auto sends = await(navigation_->navigateToForumFollowedWithOpts(opts()).take(1));
  EXPECT_EQ(sends.values.size(), 1u);
  auto* screen = top<KWForumUserViewController>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Following");
  ASSERT_TRUE(runUntil([&] { return !screen->isLoading(); }));
  auto rows = [&] { return screen->datasource()->rootElement()->sections().at(0)->rows(); };
  ASSERT_EQ(rows().size(), 1u);
  auto* empty = dynamic_cast<KWForumEmptyElement*>(rows()[0].get());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->viewType(), 2u);
  EXPECT_EQ(empty->gameID(), 7u);
  EXPECT_EQ(screen->tableView()->backgroundColor(), currentAppTheme()->common()->bgColor());

  (void)value(manager_->requestFollow(true, 42, kForum));
  (void)value(manager_->requestFollow(true, 43, kForum));
  screen->fetchFollowees();
  ASSERT_TRUE(runUntil([&] { return rows().size() == 2; }));
  auto* first = dynamic_cast<KWForumUserElement*>(rows()[0].get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->followee().name, std::optional<std::string>("Aino"));
  EXPECT_TRUE(first->followee().activeTimestamp.has_value());
  EXPECT_DOUBLE_EQ(first->requiredHeightForWidth(320), 77);
  EXPECT_EQ(screen->tableView()->backgroundColor(), currentAppTheme()->common()->tableGapColor());
  settle();
  pictures("forum_followed_users");

  // A tap opens that user's threads.
  rows()[1]->selectedCellForTableView(*screen->tableView());
  ASSERT_TRUE(runUntil([&] { return top<KWForumUserThreadsViewController>() != nullptr; }));
  EXPECT_EQ(top<KWForumUserThreadsViewController>()->followee().uid, 43u);

  // A first load that fails: the empty state under an error HUD.
  nav_->popToRootViewController(false);
  server().faults().set("GET", "/api/v2/forums/12/followees", devserver::Fault::withStatus(500));
  (void)await(navigation_->navigateToForumFollowedWithOpts(opts()).take(1));
  auto* failed = top<KWForumUserViewController>();
  ASSERT_TRUE(failed);
  ASSERT_TRUE(runUntil([&] { return !failed->isLoading(); }));
  EXPECT_TRUE(failed->showsEmptyState());
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*failed->view()));
  server().faults().clearAll();

  // A guest gets the login.
  nav_->popToRootViewController(false);
  signInAndInstall(0);
  auto guest = await(navigation_->navigateToForumFollowedWithOpts(opts()).take(1));
  EXPECT_EQ(guest.values.size(), 1u);
  EXPECT_FALSE(guest.error);
  EXPECT_EQ(logins_, 1);
}

}  // namespace
}  // namespace tolvan
