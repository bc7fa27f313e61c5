// The forum screen and its top bar on a 375 x 667 phone with the fixed-metric
// font: the tabs and their widths (with the testers' tab), kept tab screens,
// a category choice, guests' search, the thread rows' layout numbers and the
// create buttons' status checks.
#include <gtest/gtest.h>

#include "forum/KWForumRankIcons.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumScrollToTopButton.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/screens/ForumV2CategoryPopover.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "forumv2/screens/ForumV2SearchViewController.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2ThreadListVoteView.h"
#include "forumv2/screens/ForumV2ThreadView.h"
#include "forumv2/screens/ForumV2TopBar.h"
#include "forumv2/screens/ForumV2TopBarButton.h"
#include "forumv2/screens/ForumV2ViewController.h"
#include "hub/KWSession.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWPopoverTriangleView.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWInternalSettings.h"

namespace tolvan::testing {
namespace {

// Searches the view and then its subviews depth first, and stops at the first label whose whole
// text is equal; part of a text does not count.
bool forumV2HasLabel(const platform::ui::View& view, const std::string& text) {
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&view); label && label->text() == text)
    return true;
  for (const auto& sub : view.subviews())
    if (forumV2HasLabel(*sub, text)) return true;
  return false;
}

// Gives each test its own internal settings, since the testers' tab depends on a flag in a shared
// instance that would otherwise carry over to the next test.
class ForumV2MainScreenTest : public ForumV2ScreensTest {
 protected:
  void SetUp() override {
    ForumV2ScreensTest::SetUp();
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  }
  void TearDown() override {
    // The flag is set through the shared instance, so this has to come before that instance is
    // taken away.
    KWInternalSettings::sharedInstance().setShowForumSortByTimeSection(false);
    KWInternalSettings::installSharedInstance(nullptr);
    ForumV2ScreensTest::TearDown();
  }
  std::shared_ptr<ForumV2ViewController> openForum() {
    auto vc = ForumV2ViewController::create(hub_->screenContext(), std::make_shared<ForumV2Opts>(5, 7));
    nav_->pushViewController(vc, false);
    settle();
    return vc;
  }
  // Null when the current tab's screen is not a thread list, so tests assert it before use.
  ForumV2ThreadListViewController* shownList(ForumV2ViewController& vc) {
    return dynamic_cast<ForumV2ThreadListViewController*>(vc.currentVC().get());
  }
};

// Runs the same checks with three and with four tabs. The flag is set before each screen is
// opened, and the screen is popped at the end so that the runs do not stack up.
TEST_F(ForumV2MainScreenTest, TabsShareTheBarAndTestersGetAFourth) {
  for (bool testers : {false, true}) {
    KWInternalSettings::sharedInstance().setShowForumSortByTimeSection(testers);
    auto vc = openForum();
    auto& bar = *vc->topBar();
    EXPECT_EQ(bar.frame().height(), ForumV2TopBar::kHeight);
    EXPECT_EQ(vc->contentView()->frame().minY(), 40);
    ASSERT_EQ(bar.buttons().size(), testers ? 4u : 3u);
    // Equal tabs, at least their share of the row and never narrower than a title.
    const double share = bar.scrollView().frame().width() / bar.buttons().size();
    const double w = bar.buttons()[0]->frame().width();
    // The width is the larger of two needs: an equal share of the row, and the widest title.
    EXPECT_GE(w, share);
    for (const auto& b : bar.buttons()) {
      EXPECT_DOUBLE_EQ(b->frame().width(), w);
      EXPECT_GE(w, b->fittingWidth());
    }
    // The content is exactly the tabs side by side, with no gaps or margins.
    EXPECT_DOUBLE_EQ(bar.scrollView().contentSize().width, w * bar.buttons().size());
    EXPECT_TRUE(bar.buttons()[0]->selected());
    EXPECT_EQ(bar.buttons()[0]->lblViewType().text(), localizedPhraseForKey("ky_latest_threads_v2"));
    // The testers' tab carries the same title as the first one; only its position tells them apart
    // here.
    if (testers) EXPECT_EQ(bar.buttons()[3]->lblViewType().text(), bar.buttons()[0]->lblViewType().text());
    nav_->popViewController(false);
    settle();
  }
}

// Sixty wide letters put the category button under pressure: it may take at most half of 375, so
// 187.5, and the tabs must scroll and not shorten their titles.
TEST_F(ForumV2MainScreenTest, ALongCategoryNameLeavesEveryTabTitleWholeAndTheRowScrolls) {
  KWInternalSettings::sharedInstance().setShowForumSortByTimeSection(true);
  auto vc = openForum();
  vc->chooseCategory({2, std::string(60, 'G')});
  auto& bar = *vc->topBar();
  EXPECT_LE(bar.categoryBtn().frame().width(), 375.0 / 2);
  EXPECT_LE(bar.categoryBtn().lbl().frame().maxX(), bar.categoryBtn().frame().width());
  double x = 0;
  for (const auto& b : bar.buttons()) {
    // The label's frame is only current after the button's own layout, so it is forced before the
    // frame is read.
    b->layoutIfNeeded();
    EXPECT_EQ(b->frame().minX(), x);
    // Measuring with practically unlimited room gives the title's natural width on one line, which
    // the label must not fall short of.
    EXPECT_GE(b->lblViewType().frame().width(), b->lblViewType().sizeThatFits({1e6, 1e6}).width);
    x = b->frame().maxX();
  }
  EXPECT_GT(bar.scrollView().contentSize().width, bar.scrollView().frame().width());
  // The scrolling row, a line one pixel wide and the search icon fill the 375 points to the right
  // edge.
  EXPECT_EQ(bar.scrollView().frame().maxX() + KWTheme::pixel() + bar.searchIcon().frame().width(), 375);
  // The selected tab is scrolled into view.
  bar.buttons()[2]->tappedSelf();
  settle();
  const double offset = bar.scrollView().contentOffset().x;
  EXPECT_GT(offset, 0);
  EXPECT_GE(bar.buttons()[2]->frame().minX(), offset);
  // The small allowance is for rounding, as the tab can end exactly at the right edge of the
  // visible part.
  EXPECT_LE(bar.buttons()[2]->frame().maxX(), offset + bar.scrollView().frame().width() + 1e-9);
}

// Follows the kept screens: 1 after opening, 2 with the trend tab, still 2 on returning to the
// first tab, and 3 after a category is chosen. The screens of the old category are therefore not
// thrown away.
TEST_F(ForumV2MainScreenTest, TabScreensAreKeptAndACategoryMakesNewOnes) {
  api_->seedThreads(5, 3);
  auto vc = openForum();
  // Kept only to compare identity. It stays valid because the forum screen holds on to its tab
  // screens.
  auto* latest = vc->currentVC().get();
  ASSERT_TRUE(shownList(*vc));
  EXPECT_EQ(vc->keptScreenCount(), 1u);
  vc->topBar()->buttons()[2]->tappedSelf();
  EXPECT_EQ(std::get<ForumV2ThreadListType::List>(shownList(*vc)->logic()->type().value).orderBy,
            ForumV2SortBy::trend);
  vc->topBar()->buttons()[0]->tappedSelf();
  EXPECT_EQ(vc->currentVC().get(), latest);
  // Being kept is not enough: the returning screen's view must also be back in the content view.
  EXPECT_EQ(latest->view()->superview(), vc->contentView().get());
  EXPECT_EQ(vc->keptScreenCount(), 2u);
  // A category: the bar's tabs carry its id and the same sort shows in it.
  vc->chooseCategory({2, "Guides"});
  EXPECT_EQ(vc->topBar()->categoryBtn().lbl().text(), "Guides");
  EXPECT_EQ(vc->keptScreenCount(), 3u);
  const auto list = std::get<ForumV2ThreadListType::List>(shownList(*vc)->logic()->type().value);
  EXPECT_EQ(list.categoryID, 2u);
  EXPECT_EQ(list.orderBy, ForumV2SortBy::commentTime);
  EXPECT_TRUE(vc->topBar()->buttons()[0]->selected());
  // The first screen is still kept, but its view has been taken out.
  EXPECT_EQ(latest->view()->superview(), nullptr);
}

// Inside a category the fourth tab selects posting time in category 3, and that type is expected
// to match none of the tabs, its own included.
TEST_F(ForumV2MainScreenTest, TestersTabInACategoryLeavesNoTabLit) {
  KWInternalSettings::sharedInstance().setShowForumSortByTimeSection(true);
  auto vc = openForum();
  vc->chooseCategory({3, "Teams"});
  ASSERT_EQ(vc->topBar()->buttons().size(), 4u);
  vc->topBar()->buttons()[3]->tappedSelf();
  EXPECT_EQ(vc->topBar()->selectedType(), ForumV2ViewType::threadList(ForumV2SortBy::postTime, 3));
  for (const auto& b : vc->topBar()->buttons()) EXPECT_FALSE(b->selected());
}

// User 0 stands for a guest. Search and the my-threads tab each lead to the login, so the count
// goes to 1 and then 2, while no further tab screen is made.
TEST_F(ForumV2MainScreenTest, GuestsGetTheLoginForSearchAndAppearancesAreLogged) {
  signIn(0);
  KWTestHub::install<ForumV2Manager>(*hub_, manager_);
  auto vc = openForum();
  EXPECT_EQ(logged_, (std::vector<std::string>{"forum_view"}));
  vc->topBar()->didTapSearch();
  EXPECT_EQ(logins_, 1);
  // Calls the bar's delegate method directly, without tapping a tab.
  vc->topBarDidSelect(*vc->topBar(), ForumV2ViewType::myThreads());
  EXPECT_EQ(logins_, 2);
  EXPECT_EQ(vc->keptScreenCount(), 1u);
}

// The author's rank badge: the profile manager's icon of tags 1 to 4, beside
// the name; none for 0 or a tag past the icons.
TEST_F(ForumV2MainScreenTest, RowsShowTheAuthorsRankBadgeForTagsOneToFour) {
  auto profiles = KWManager::make<ForumProfileManager>(*hub_);
  // The session's profile manager, behind the rank-icon port it provides.
  KWTestHub::install<KWForumRankIcons>(*hub_, profiles);
  // Four icons for the tags 1 to 4, so a tag's icon is at index tag - 1.
  ASSERT_EQ(profiles->profileRankIcon().size(), 4u);
  ForumV2Thread t;
  t.forumID = 5;
  t.threadID = 1;
  t.title = "Hello";
  t.author = ForumV2UserInit(9, "Aino", std::nullopt);
  auto view = ForumV2ThreadView::create(KWScreenContext::of(hub_));
  view->setFrame({0, 0, 375, 200});
  // The same view is used for all tags, and 0 and 5 come after 4, so the badge of an earlier row
  // must be cleared and not merely left unset.
  for (int64_t tag : {1, 2, 3, 4, 0, 5}) {
    SCOPED_TRACE(tag);
    view->updateThreadContent(t, "Hello", true, tag, true, true);
    view->layoutMyself();
    const bool shown = tag >= 1 && tag <= 4;
    EXPECT_EQ(view->forumBadge().isHidden(), !shown);
    if (!shown) continue;
    const auto& icon = profiles->profileRankIcon()[static_cast<size_t>(tag - 1)];
    ASSERT_TRUE(icon);
    EXPECT_EQ(view->forumBadge().image(), icon);
    EXPECT_GT(view->forumBadge().frame().width(), 0);
    // The special-user icon is drawn to the right of the badge, never over it.
    EXPECT_GT(view->iconSpecialUser().frame().minX(), view->forumBadge().frame().maxX());
  }
  // Replaces the port's provider with null at the end, so the hub no longer refers to the manager
  // made in this test.
  KWTestHub::install<KWForumRankIcons>(*hub_, std::shared_ptr<KWForumRankIcons>());
}

// Lays out one view again and again with different parts shown, so leftovers of an earlier case
// would show up in the next one's numbers.
TEST_F(ForumV2MainScreenTest, RowLayoutNumbers) {
  ForumV2Thread t;
  t.forumID = 5;
  t.threadID = 1;
  t.title = "Hello";
  t.author = ForumV2UserInit(9, "Aino", std::nullopt);
  t.stats.viewCount = 120;
  t.stats.postCount = 7;
  auto view = ForumV2ThreadView::create(KWScreenContext::of(hub_));
  view->setFrame({0, 0, 375, 200});
  struct Case {
    bool showUser, showCounts, special;
    int64_t tag;
  };
  // The cases are a bare row, a row with everything, and one whose tag 99 is far beyond the icons.
  for (const Case& c :
       {Case{false, false, false, 0}, Case{true, true, true, 0}, Case{true, true, false, 99}}) {
    view->updateThreadContent(t, "Hello", c.special, c.tag, c.showUser, c.showCounts);
    view->layoutMyself();
    EXPECT_EQ(view->threadContentView().frame().minX(), 12);
    EXPECT_EQ(view->threadContentView().frame().minY(), 15);
    // The time follows the content at a distance of 10, so it moves with the height of the
    // content.
    EXPECT_EQ(view->lblTime().frame().minY(), view->threadContentView().frame().maxY() + 10);
    EXPECT_EQ(view->userContainer().isHidden(), !c.showUser);
    EXPECT_EQ(view->viewCommentContainer().isHidden(), !c.showCounts);
    // With the user hidden the time takes the left margin; with the user shown its place is not
    // checked.
    if (!c.showUser) EXPECT_EQ(view->lblTime().frame().minX(), 12);
    // 363 is the width of 375 less the margin of 12.
    if (c.showCounts) EXPECT_DOUBLE_EQ(view->viewCommentContainer().frame().maxX(), 363);
    if (c.showUser) {
      EXPECT_EQ(view->forumBadge().frame().width(), 0);  // no badge for tag 0 or beyond the icons
      const double gap = view->iconSpecialUser().frame().minX() - view->forumBadge().frame().maxX();
      // The badge has no width here, so the gap belongs to the special icon alone: 2 points if it
      // shows and nothing if it does not.
      EXPECT_EQ(gap, c.special ? 2 : 0);
    }
  }
  EXPECT_EQ(view->lblView().text(), "120");
  EXPECT_EQ(view->lblComment().text(), "7");
  view->updateThreadContent(t, "", false, 0, false, false);
  // An empty text still gives one content element, so the row never lacks the part that the time
  // is placed under.
  EXPECT_EQ(view->threadContentElemArr().size(), 1u);
}

// Checks the poll strip's state and texts for four polls, then its picture and the placing of a
// long call to action.
TEST_F(ForumV2MainScreenTest, VoteBadgeDaysLeftAndCallToAction) {
  ForumV2Thread t;
  ForumV2VoteData vote;
  vote.validPeriod = 3 * 86400;
  t.attachments = ForumV2AttachmentList({ForumV2Attachment::vote(vote)});
  const auto now = platform::clock().now();
  struct Case {
    int daysAgo;
    int64_t period;
    bool voted;
    bool open;
    const char* action;
  };
  // The expected states fit a count in whole days, the period's less those passed: 3 - 2 = 1 is
  // open, 3 - 3 = 0 is closed, and 86399 seconds make 0 whole days, so that poll is closed from
  // the start. Having voted changes the call to action but leaves the poll open.
  const Case cases[] = {{2, 3 * 86400, false, true, "ky_vote_to_vote"},
                        {3, 3 * 86400, false, false, "ky_vote_to_check"},
                        {0, 86399, false, false, "ky_vote_to_check"},
                        {0, 3 * 86400, true, true, "ky_vote_to_check"}};
  auto badge = ForumV2ThreadListVoteView::create();
  badge->setFrame({0, 0, 351, 60});
  for (const auto& c : cases) {
    vote.validPeriod = c.period;
    t.attachments = ForumV2AttachmentList({ForumV2Attachment::vote(vote)});
    t.createTime = now - std::chrono::hours(24 * c.daysAgo);
    // The thread is reused for all cases, so an earlier result is dropped first; without one the
    // count reads "0".
    t.voteResult.reset();
    if (c.voted) {
      t.voteResult.emplace();
      t.voteResult->votedUIDsCount = 4;
      t.voteResult->userOptionIDs = {1};
    }
    badge->configure(t);
    EXPECT_EQ(badge->inVoting(), c.open) << c.daysAgo;
    EXPECT_EQ(badge->toVoteLbl().text(), localizedPhraseForKey(c.action));
    EXPECT_EQ(badge->voteCountLbl().text(), c.voted ? "4" : "0");
  }
  badge->layoutMyself();
  EXPECT_EQ(badge->iconImageView().frame(), (platform::ui::Rect{0, 0, 60, 60}));
  EXPECT_EQ(badge->voteCountLbl().frame().minX(), 90);

  // The strip: the theme's picture drawn 75 points wider, only its leftmost
  // column stretching.
  const auto strip = badge->bgImageView().image();
  const auto source = platform::ui::ImageAssets::shared().named(
      KWThemeManager::sharedInstance()->currentThemeType() == 1 ? "forum_list_pic_bg"
                                                                : "forum_list_pic_bg_dark");
  ASSERT_TRUE(strip && source);
  // The next checks fix how it stretches: a left inset of 0 and a right one of the width less 1
  // leave a single point at the left edge free to stretch.
  EXPECT_DOUBLE_EQ(strip->size().width, source->size().width + 75);
  EXPECT_DOUBLE_EQ(strip->capInsets().left, 0);
  EXPECT_DOUBLE_EQ(strip->capInsets().right, strip->size().width - 1);
  // A call to action too wide for one line: two lines 2 points apart in a
  // 40-point column beside the arrow.
  badge->toVoteLbl().setText("Check the results now");
  badge->layoutMyself();
  EXPECT_EQ(badge->toVoteLbl().numberOfLines(), 2);
  // The arrow starts at 351 - 25 = 326 and is centred in the height of 60: (60 - 8) / 2 = 26.
  EXPECT_EQ(badge->toVoteArrow().frame(), (platform::ui::Rect{351 - 25, 26, 4, 8}));
  // The column runs from 282 to 322 and so ends 4 points before the arrow at 326.
  EXPECT_EQ(badge->toVoteLbl().frame(), (platform::ui::Rect{351 - 25 - 44, 6, 40, 50}));
  ASSERT_TRUE(badge->toVoteLbl().attributedText());
  const auto& style = badge->toVoteLbl().attributedText()->attributesAt(0).paragraphStyle;
  ASSERT_TRUE(style);
  EXPECT_DOUBLE_EQ(style->lineSpacing, 2);
  EXPECT_EQ(style->lineBreakMode, platform::ui::LineBreakMode::WordWrap);
}

// Checks the fixed places of the list screen's floating parts against the view's size, so the
// numbers do not depend on the height left by the bars.
TEST_F(ForumV2MainScreenTest, ListScreenButtonsPillAndLoadingViewNumbers) {
  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, 16);
  auto list = ForumV2ThreadListViewController::create(hub_->screenContext(), logic, true);
  nav_->pushViewController(list, false);
  settle();
  const auto b = list->view()->bounds();
  using platform::ui::Rect;
  // A square of 70 that keeps 3 points from the right edge (73 - 70) and 18 from the bottom (88 -
  // 70).
  EXPECT_EQ(list->createThreadBtn()->frame(), (Rect{b.width() - 73, b.height() - 88, 70, 70}));
  // Placed above the create button, but 13 points lower than a plain stack of two would be, so the
  // two frames overlap by 13.
  EXPECT_EQ(list->createVoteBtn()->frame(), (Rect{b.width() - 73, b.height() - 88 + 13 - 70, 70, 70}));
  const auto& pill = *list->scrollToTop();
  const double label = pill.lbl().sizeThatFits({1e6, 28}).width;
  // The pill is as wide as its label plus 47: the label starts at 31, which leaves 16 after it.
  // The icon ends at 26, 5 points before the label.
  EXPECT_EQ(pill.frame(), (Rect{(b.width() - (47 + label)) / 2, 7, 47 + label, 28}));
  EXPECT_EQ(pill.icon().frame(), (Rect{16, 9, 10, 10}));
  EXPECT_EQ(pill.lbl().frame().minX(), 31);
  EXPECT_EQ(list->loadingView()->frame(), (Rect{(b.width() - 82) / 2, (b.height() - 114) / 2, 82, 114}));
  // Hiding one write button must not take the other with it.
  list->setHideCreateThread(true);
  EXPECT_TRUE(list->createThreadBtn()->isHidden());
  EXPECT_FALSE(list->createVoteBtn()->isHidden());
}

// User 7 is banned before the screen opens, so the tap has to end in an alert and not in the
// editor.
TEST_F(ForumV2MainScreenTest, WriteButtonsCheckTheUserStatusOncePerTap) {
  api_->setBanned(7, true);
  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, 16);
  auto list = ForumV2ThreadListViewController::create(hub_->screenContext(), logic, true);
  nav_->pushViewController(list, false);
  settle();
  // Opening the list has already sent requests, so only those from this index on are counted.
  const auto before = forumRequests().size();
  list->didTapCreate();
  list->didTapCreate();  // ignored while the first status request runs
  EXPECT_TRUE(list->isCheckingStatus());
  runUntil([&] { return !list->isCheckingStatus(); });
  settle();
  size_t statusRequests = 0;
  for (size_t i = before; i < forumRequests().size(); ++i)
    statusRequests += forumRequests()[i].path.find("/users/status") != std::string::npos;
  EXPECT_EQ(statusRequests, 1u);
  auto* alert = dynamic_cast<KWAlertViewController*>(nav_->presentedViewController().get());
  ASSERT_TRUE(alert);
  EXPECT_TRUE(forumV2HasLabel(*alert->view(), localizedPhraseForKey("ky_forumv2_user_ban")));
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// Takes the popover through its states: collapsed, open with its numbers, then a choice that
// stores the category and closes it.
TEST_F(ForumV2MainScreenTest, CategoryPopoverNumbersAndAChoice) {
  // The three heights agree with two chips to a row, 70 for the first row and 52 for each further
  // one: five chips need 70 + 2 × 52 = 174. A limit of 100 has no room for a second row, which
  // would need 122, so 70 is left.
  EXPECT_EQ(ForumV2CategoryPopover::requiredHeight(5), 174);
  EXPECT_EQ(ForumV2CategoryPopover::fittingHeight(5, 100), 70);
  EXPECT_EQ(ForumV2CategoryPopover::fittingHeight(2, 1000), 70);
  std::vector<ForumV2CategoryItem> categories = {
      ForumV2CategoryItem::noCategoryItem(), {1, "News"}, {2, "Guides"}, {3, "Teams"}, {4, "Art"}};
  auto popover = ForumV2CategoryPopover::create(hub_->screenContext(), 5, categories[0], categories,
                                                {0, 80, 375, 400}, 100);
  // Collects the ids the callback gets, so a choice reported twice would show as two entries.
  std::vector<uint32_t> chosen;
  popover->setOnChoose([&](const ForumV2CategoryItem& item) { chosen.push_back(item.id); });
  // It grows out of the button: collapsed before, open once presented.
  EXPECT_EQ(popover->state(), ForumV2CategoryPopover::State::collapsed);
  nav_->presentViewController(popover, true);
  settle();
  EXPECT_EQ(popover->state(), ForumV2CategoryPopover::State::open);
  // The width is 375 less 12 on each side. The height is 5 and 41 on top of the 174 that the chips
  // need.
  EXPECT_EQ(popover->contentContainerView().frame(), (platform::ui::Rect{12, 80, 351, 5 + 41 + 174}));
  EXPECT_DOUBLE_EQ(popover->view()->alpha(), 1);
  EXPECT_EQ(popover->containerFrame().minX(), 12);
  const auto tri = popover->triangleView().convertRect(popover->triangleView().bounds(), nullptr);
  // The triangle is 10 wide and centred on the 100 given to create() as its last argument.
  EXPECT_EQ(tri.minX(), 95);
  EXPECT_EQ(tri.maxX(), 105);
  EXPECT_EQ(popover->chips().size(), 5u);
  EXPECT_EQ(popover->chips()[0]->frame().minX(), 15);
  // The second chip ends at the right margin of 15, so two chips share a row.
  EXPECT_EQ(popover->chips()[1]->frame().maxX(), 351 - 15);
  // Chip 2 is the third entry of the list, "Guides" with id 2, because the no-category item comes
  // first.
  popover->chips()[2]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  EXPECT_EQ(chosen, (std::vector<uint32_t>{2}));
  // The choice is also remembered by the manager for this forum, not only passed to the callback.
  EXPECT_EQ(manager_->lastCategory(5).id, 2u);
  EXPECT_FALSE(nav_->presentedViewController());
  // And shrank back into the button: a 1 × 1 point under it, faded out.
  EXPECT_EQ(popover->state(), ForumV2CategoryPopover::State::collapsed);
  EXPECT_EQ(popover->contentContainerView().frame(), (platform::ui::Rect{100, 80, 1, 1}));
  EXPECT_TRUE(popover->triangleView().frame().isEmpty());
  EXPECT_DOUBLE_EQ(popover->view()->alpha(), 0);
}

// Goes the whole way from the bar's button to the switched list, with the categories coming from
// the server.
TEST_F(ForumV2MainScreenTest, TheCategoryButtonOpensThePopoverAndItsChoiceSwitchesTheList) {
  api_->setCategories(
      5, nlohmann::json::array({{{"id", 1}, {"name", "News"}}, {{"id", 2}, {"name", "Guides"}}}));
  auto vc = openForum();
  value(manager_->requestCategories(5));  // as the screen's prefetch fills the cache
  ASSERT_TRUE(vc->view()->window());
  ASSERT_TRUE(vc->currentVC());
  vc->topBar()->didTapCategory();
  // The popover need not be there when the tap returns, so its presentation is waited for.
  runUntil([&] { return vc->presentedViewController() != nullptr; });
  settle();
  auto* popover = dynamic_cast<ForumV2CategoryPopover*>(vc->presentedViewController().get());
  ASSERT_TRUE(popover);
  // The two categories of the server and the no-category item in front, so chip 1 is "News" with
  // id 1.
  ASSERT_EQ(popover->chips().size(), 3u);
  popover->chips()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  EXPECT_EQ(vc->topBar()->category().id, 1u);
  // Choosing a category keeps the sort by comment time and changes only the category.
  EXPECT_EQ(vc->topBar()->selectedType(), ForumV2ViewType::threadList(ForumV2SortBy::commentTime, 1));
  // The next forum screen of this forum starts in that category.
  auto again = openForum();
  EXPECT_EQ(again->topBar()->category().id, 1u);
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// The test calls the search bar's delegate methods itself, so setting the text alone starts
// nothing. Typing sends no request; only the search key makes a logic.
TEST_F(ForumV2MainScreenTest, SearchRunsOnlyOnTheSearchKeyAndClearingEmptiesIt) {
  api_->seedThreads(5, 30);
  auto search = ForumV2SearchViewController::create(hub_->screenContext(), 5, 7);
  nav_->pushViewController(search, false);
  settle();
  auto& bar = *search->searchBar();
  const auto before = forumRequests().size();
  bar.setText("Thread 1");
  search->textDidChange(bar, "Thread 1");
  settle();
  // Compared after settling, so a request sent late by the typing would be seen too.
  EXPECT_EQ(forumRequests().size(), before);
  EXPECT_FALSE(search->currentLogic());
  search->searchButtonClicked(bar);
  auto first = search->currentLogic();
  ASSERT_TRUE(first);
  runUntil([&] { return search->resultsDatasource()->fetchedFirstBatch(); });
  // "Thread 1" and "Thread 10" to "Thread 19".
  EXPECT_EQ(first->threads().size(), 11u);
  search->searchButtonClicked(bar);
  EXPECT_NE(search->currentLogic(), first);  // a fresh list for the same text
  bar.setText("");
  search->textDidChange(bar, "");
  EXPECT_FALSE(search->currentLogic());
  // The results datasource still has a logic after clearing, but one with no threads, so this
  // access is valid.
  EXPECT_TRUE(search->resultsDatasource()->logic()->threads().empty());
  bar.setText("nothing like this");
  // No textDidChange() comes before this, so the search takes its text from the bar itself.
  search->searchButtonClicked(bar);
  runUntil([&] { return search->resultsDatasource()->fetchedFirstBatch(); });
  const auto& sections = search->resultsDatasource()->rootElement()->sections();
  // A search without a match shows the empty row in one section, not an empty table.
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_TRUE(dynamic_cast<KWForumEmptyElement*>(sections[0]->rows().at(0).get()));
  // Cancelling clears the bar's text as well as the results.
  search->cancelButtonClicked(bar);
  EXPECT_EQ(bar.text(), "");
  EXPECT_FALSE(search->currentLogic());
}

// Unlike the tab screens, search screens are not kept: each tap makes a new one.
TEST_F(ForumV2MainScreenTest, SearchButtonPushesANewSearchScreenEachTap) {
  auto vc = openForum();
  vc->topBar()->didTapSearch();
  settle();
  auto* first = dynamic_cast<ForumV2SearchViewController*>(nav_->topViewController());
  ASSERT_TRUE(first);
  // Keeps the first screen alive after it is popped. Otherwise the new one could be given the same
  // address, and the comparison of pointers would mean nothing.
  auto keep = first->shared_from_this();
  EXPECT_EQ(first->forumID(), 5u);
  nav_->popViewController(false);
  settle();
  vc->topBar()->didTapSearch();
  settle();
  EXPECT_NE(dynamic_cast<ForumV2SearchViewController*>(nav_->topViewController()), first);
  // Only the list of the first tab is counted; the two search screens did not add to it.
  EXPECT_EQ(vc->keptScreenCount(), 1u);
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// Both stickies get a row, but only a tap on the https link opens a page; the ftp one does
// nothing.
TEST_F(ForumV2MainScreenTest, StickyLinksOpenOnlyAsWebPages) {
  api_->setStickies(5, nlohmann::json::array({{{"title", "Rules"}, {"link_url", "https://x.test/rules"}},
                                              {{"title", "Files"}, {"link_url", "ftp://x.test/files"}}}));
  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, kForumV2ThreadListStickies);
  auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                         platform::ui::TableViewStyle::Plain);
  // The datasource is used without a screen around it, with a table and the fixture's navigation,
  // which records the opened pages.
  auto ds = ForumV2ThreadListDatasource::create(table, logic, KWScreenContext::of(hub_), navigation_);
  // The stickies and the first threads are waited for separately, as either may be the last to
  // arrive.
  runUntil([&] { return ds->stickies().has_value() && ds->fetchedFirstBatch(); });
  const auto& rows = ds->rootElement()->sections().at(0)->rows();
  ASSERT_EQ(rows.size(), 2u);
  // Taps both rows in turn, so the single page expected below also shows that the ftp row was
  // tried.
  for (const auto& row : rows) row->onTap()(*row);
  EXPECT_EQ(pages_, (std::vector<std::string>{"https://x.test/rules"}));
}

}  // namespace
}  // namespace tolvan::testing
