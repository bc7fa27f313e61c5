// The forum screen and what it is made of: the view types' keys and titles,
// the factory's screens, the top bar's chips, selection, shadow and theme,
// the screen's tabs (the rule for guests, the search push, the jump to the
// latest threads after a new thread), the forum-view record per nest level
// and the script wrapper's options; pictures of the forum screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumSearchViewController.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumTopBar.h"
#include "forum/screens/KWForumUserViewController.h"
#include "forum/screens/KWForumVCFactory.h"
#include "forum/screens/KWForumViewController.h"
#include "forum/screens/KWForumViewType.h"
#include "forum/screens/KWRCTForumViewWrapper.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWRCTViewCycle.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/views/KWGradientView.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

const std::string kLatestKey = "KWForumViewTypeThreadList.KWForumSortByCommentTime";
const std::string kRecommendKey = "KWForumViewTypeThreadList.KWForumSortByRecommend";
const std::string kTrendKey = "KWForumViewTypeThreadList.KWForumSortByTrend";
const std::string kPostingKey = "KWForumViewTypeThreadList.KWForumSortByPostingTime";

class ForumTabsBarDelegate : public KWForumTopBarDelegate {
 public:
  void forumBarDidSelectViewType(KWForumTopBar&,
                                 const std::shared_ptr<const KWForumViewType>& type) override {
    selected.push_back(type ? type->key().value_or("") : "");
  }
  void forumBarDidTapSearch(KWForumTopBar&) override { ++searches; }
  std::vector<std::string> selected;
  int searches = 0;
};

class KWForumScreenTest : public testing::KWForumNavigatedScreenTest {
 protected:
  void TearDown() override {
    KWInternalSettings::resetSharedInstance();
    testing::KWForumNavigatedScreenTest::TearDown();
  }
  // The forum screen in a wrapper filling the root screen's view, shown.
  std::shared_ptr<KWRCTForumViewWrapper> showForum(const KWForumOpts& options) {
    auto wrapper = std::make_shared<KWRCTForumViewWrapper>(hub_->screenContext(), Rect{0, 0, 375, 600});
    wrapper->setOpts(options);
    root_->view()->addSubview(wrapper);
    settle();
    return wrapper;
  }
  static const KWForumThreadListLogicList* listLogic(const KWViewController* screen) {
    auto* list = dynamic_cast<const KWForumThreadListViewController*>(screen);
    return list ? dynamic_cast<const KWForumThreadListLogicList*>(list->threadListLogic().get()) : nullptr;
  }
};

TEST_F(KWForumScreenTest, ViewTypeKeysAndTitles) {
  struct Case {
    std::shared_ptr<KWForumViewType> type;
    std::optional<std::string> key;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {std::make_shared<KWForumViewType>(), "KWForumViewType", std::nullopt},
      {std::make_shared<KWForumViewTypeThreadList>(0), kPostingKey, "Latest"},
      {std::make_shared<KWForumViewTypeThreadList>(1), kLatestKey, "Latest"},
      {std::make_shared<KWForumViewTypeThreadList>(2), kRecommendKey, "Recommended"},
      {std::make_shared<KWForumViewTypeThreadList>(4), kTrendKey, "Trending"},
      {std::make_shared<KWForumViewTypeThreadList>(3), std::nullopt, ""},
      {std::make_shared<KWForumViewTypeMyThreads>(), "KWForumViewTypeMyThreads", "My Threads"},
      {std::make_shared<KWForumViewTypeFollowedUserList>(), "KWForumViewTypeFollowedUserList", "Following"},
      {std::make_shared<KWForumViewTypeSearch>(), "KWForumViewTypeSearch", "Search"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type->key(), c.key) << c.type->typeName();
    EXPECT_EQ(c.type->text(*KWLanguage::sharedInstance()), c.text) << c.type->typeName();
  }
}

TEST_F(KWForumScreenTest, FactoryMakesTheScreenOfEachKind) {
  KWForumOpts o = opts();
  o.listItemBgColor = platform::ui::Color::fromRGBHex(0x223344);
  const auto context = hub_->screenContext();

  const KWForumViewTypeThreadList recommended(KWForumSortByRecommend);
  auto list = KWForumVCFactory::forumVCWithOpts(context, o, &recommended);
  const auto* logic = listLogic(list.get());
  ASSERT_TRUE(logic);
  EXPECT_EQ(logic->forumID(), kForum);
  EXPECT_EQ(logic->orderBy(), KWForumSortByRecommend);
  EXPECT_FALSE(logic->filter());
  EXPECT_TRUE(logic->showUser());
  EXPECT_TRUE(logic->showViewComment());

  const KWForumViewTypeMyThreads mine;
  auto own = std::dynamic_pointer_cast<KWForumThreadListViewController>(
      KWForumVCFactory::forumVCWithOpts(context, o, &mine));
  ASSERT_TRUE(own);
  auto* author = dynamic_cast<KWForumThreadListLogicUser*>(own->threadListLogic().get());
  ASSERT_TRUE(author);
  EXPECT_EQ(author->authorUserID(), 7u);
  EXPECT_FALSE(author->showUser());
  EXPECT_TRUE(author->showViewComment());

  const KWForumViewTypeSearch search;
  auto searchScreen = std::dynamic_pointer_cast<KWForumSearchViewController>(
      KWForumVCFactory::forumVCWithOpts(context, o, &search));
  ASSERT_TRUE(searchScreen);
  EXPECT_EQ(searchScreen->forumID(), kForum);
  EXPECT_EQ(searchScreen->gameID(), 7u);
  EXPECT_EQ(searchScreen->listItemBgColor(), o.listItemBgColor);
  // Options without a list item colour make a search screen without one.
  auto plain = std::dynamic_pointer_cast<KWForumSearchViewController>(
      KWForumVCFactory::forumVCWithOpts(context, opts(), &search));
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->listItemBgColor());

  const KWForumViewTypeFollowedUserList followed;
  auto users = std::dynamic_pointer_cast<KWForumUserViewController>(
      KWForumVCFactory::forumVCWithOpts(context, o, &followed));
  ASSERT_TRUE(users);
  EXPECT_EQ(users->forumOpts(), o);

  const KWForumViewType base;
  EXPECT_FALSE(KWForumVCFactory::forumVCWithOpts(context, o, &base));
  EXPECT_FALSE(KWForumVCFactory::forumVCWithOpts(context, o, nullptr));
}

TEST_F(KWForumScreenTest, TopBarChipsSelectionShadowAndTheme) {
  auto keysOf = [](const KWForumTopBar& bar) {
    std::vector<std::string> keys;
    for (const auto& chip : bar.forumViewTypeViewArr()) keys.push_back(chip->viewType()->key().value_or(""));
    return keys;
  };
  auto bar = KWForumTopBar::create(Rect{0, 0, 375, KWForumTopBar::kHeight});
  EXPECT_EQ(keysOf(*bar), (std::vector<std::string>{kLatestKey, kRecommendKey, kTrendKey}));
  // The testers' switch adds the posting-time list, titled like the latest.
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setShowForumSortByTimeSection(true);
  auto four = KWForumTopBar::create(Rect{0, 0, 375, KWForumTopBar::kHeight});
  ASSERT_EQ(keysOf(*four), (std::vector<std::string>{kLatestKey, kRecommendKey, kTrendKey, kPostingKey}));
  EXPECT_EQ(four->forumViewTypeViewArr()[3]->lblViewType().text(), "Latest");

  // The first chip starts selected; a tap reports and changes nothing.
  auto delegate = std::make_shared<ForumTabsBarDelegate>();
  bar->setDelegate(delegate);
  ASSERT_EQ(bar->selectedViewType()->key(), kLatestKey);
  EXPECT_TRUE(bar->forumViewTypeViewArr()[0]->selected());
  bar->forumViewTypeViewArr()[2]->tappedSelf();
  bar->didTapSearch();
  EXPECT_EQ(delegate->selected, std::vector<std::string>{kTrendKey});
  EXPECT_EQ(delegate->searches, 1);
  EXPECT_EQ(bar->selectedViewType()->key(), kLatestKey);
  // Selection by key; a key no chip bears leaves none selected.
  bar->updateSelectedViewType(kTrendKey);
  EXPECT_EQ(bar->selectedViewType()->key(), kTrendKey);
  EXPECT_FALSE(bar->forumViewTypeViewArr()[0]->selected());
  EXPECT_EQ(bar->forumViewTypeViewArr()[2]->lblViewType().textColor(), KWForumViewTypeView::colorSelected());
  bar->updateSelectedViewType("KWForumViewTypeSearch");
  EXPECT_FALSE(bar->selectedViewType());
  EXPECT_FALSE(bar->selectedViewTypeView());
  bar->updateSelectedViewType(kTrendKey);

  // Geometry at 375: chips of their title + 26, 12 apart, from x 10; the
  // search area at the right is the icon + 20.
  ui_->themes->setCurrentThemeType(KWThemeTypeLight);
  bar->layoutIfNeeded();
  EXPECT_TRUE(bar->isForumListLayout());
  bar->layoutIfNeeded();
  const auto& chips = bar->forumViewTypeViewArr();
  EXPECT_DOUBLE_EQ(chips[0]->frame().width(), 6 * 6 + 26);  // "Latest" at 6 points a letter
  EXPECT_DOUBLE_EQ(chips[1]->frame().x(), chips[0]->frame().maxX() + 12);
  EXPECT_DOUBLE_EQ(chips[0]->frame().height(), KWForumTopBar::kHeight);
  const double searchW = bar->searchIconSize().width + 20;
  ASSERT_GT(bar->searchIconSize().width, 0);
  EXPECT_DOUBLE_EQ(bar->forumViewList().frame().x(), 10);
  EXPECT_DOUBLE_EQ(bar->searchIconContainer().frame().width(), searchW);
  EXPECT_DOUBLE_EQ(bar->searchIconContainer().frame().maxX(), 375);
  EXPECT_DOUBLE_EQ(bar->forumViewList().contentSize().width, chips[2]->frame().maxX());
  // Three short chips fit: no shadow. A narrow bar: the shadow at the search area's left edge.
  EXPECT_TRUE(bar->shadowImage().isHidden());
  bar->setFrame(Rect{0, 0, 200, KWForumTopBar::kHeight});
  bar->layoutIfNeeded();
  EXPECT_FALSE(bar->shadowImage().isHidden());
  EXPECT_DOUBLE_EQ(bar->shadowImage().frame().maxX(), bar->searchIconContainer().frame().x());
  EXPECT_GT(bar->shadowImage().frame().width(), 0);
  // Selecting a chip does not scroll the strip.
  bar->forumViewList().setContentOffset({40, 0});
  bar->updateSelectedViewType(kLatestKey);
  EXPECT_DOUBLE_EQ(bar->forumViewList().contentOffset().x, 40);

  // The theme recolours the plain chips, the gradient, the tint and the
  // shadow (none in the dark theme); the selected chip stays red.
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  const auto dark = currentAppTheme();
  EXPECT_EQ(chips[1]->lblViewType().textColor(), dark->forum()->colorTopBarItemText());
  EXPECT_EQ(chips[1]->layer()->borderColor(), dark->forum()->colorTopBarItemBorder());
  EXPECT_EQ(chips[1]->backgroundColor(), dark->common()->bgColor());
  EXPECT_EQ(chips[0]->lblViewType().textColor(), KWForumViewTypeView::colorSelected());
  EXPECT_EQ(bar->searchIcon().tintColor(), dark->common()->colorIconTint());
  EXPECT_FALSE(bar->shadowImage().image());
  ASSERT_TRUE(bar->searchIconContainer().gradient());
  EXPECT_EQ(bar->searchIconContainer().gradient()->colors.front(), dark->common()->bgColor().withAlpha(0.8));
  ui_->themes->setCurrentThemeType(KWThemeTypeLight);
  EXPECT_TRUE(bar->shadowImage().image());
}

TEST_F(KWForumScreenTest, TabsGuestsSearchAndTheJumpAfterANewThread) {
  api_->seedThreads(kForum, 25, 42);
  auto wrapper = showForum(opts());
  auto forum = wrapper->forumVC();
  ASSERT_TRUE(forum);
  EXPECT_TRUE(dynamic_cast<KWRCTViewCycle*>(forum->view().get()));
  EXPECT_EQ(forum->view()->frame(), (Rect{0, 0, 375, 600}));
  // The band is 50 high with the bar 12 inside; the content below it.
  EXPECT_EQ(forum->topBarContainer()->frame(), (Rect{0, 0, 375, 50}));
  EXPECT_EQ(forum->topBar()->frame(), (Rect{0, 12, 375, 26}));
  EXPECT_EQ(forum->contentView()->frame(), (Rect{0, 50, 375, 550}));
  EXPECT_DOUBLE_EQ(forum->topBarDivider()->frame().y(), 50);
  // It opens on the latest threads.
  EXPECT_EQ(forum->lastestThreadKey(), kLatestKey);
  auto latest = forum->currentVC();
  ASSERT_TRUE(listLogic(latest.get()));
  EXPECT_EQ(listLogic(latest.get())->orderBy(), KWForumSortByCommentTime);
  EXPECT_EQ(latest->view()->superview(), forum->contentView().get());
  ASSERT_TRUE(runUntil([&] {
    auto* list = dynamic_cast<KWForumThreadListViewController*>(latest.get());
    return list->datasource()->threads().size() == 20;
  }));

  // A tap on the recommended chip shows that list.
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId(kRecommendKey));
  settle();
  ASSERT_TRUE(listLogic(forum->currentVC().get()));
  EXPECT_EQ(listLogic(forum->currentVC().get())->orderBy(), KWForumSortByRecommend);
  EXPECT_EQ(forum->topBar()->selectedViewType()->key(), kRecommendKey);
  EXPECT_FALSE(latest->view()->superview());
  EXPECT_EQ(forum->viewTypeToVC().size(), 2u);

  // A new thread switches back to the latest tab, the same screen as before.
  hub_->manager<KWForumManager>()->sendDidCreateThread();
  EXPECT_EQ(forum->topBar()->selectedViewType()->key(), kLatestKey);
  EXPECT_EQ(forum->currentVC(), latest);
  EXPECT_EQ(forum->viewTypeToVC().size(), 2u);
  // The tab already selected: the same screen again.
  forum->forumBarDidSelectViewType(*forum->topBar(), std::make_shared<KWForumViewTypeThreadList>(1));
  EXPECT_EQ(forum->currentVC(), latest);
  EXPECT_EQ(latest->view()->superview(), forum->contentView().get());

  // The user's own threads and the followed users: a guest gets the login.
  signInAndInstall(0);
  forum->forumBarDidSelectViewType(*forum->topBar(), std::make_shared<KWForumViewTypeMyThreads>());
  forum->forumBarDidSelectViewType(*forum->topBar(), std::make_shared<KWForumViewTypeFollowedUserList>());
  EXPECT_EQ(logins_, 2);
  EXPECT_EQ(forum->currentVC(), latest);
  EXPECT_EQ(forum->topBar()->selectedViewType()->key(), kLatestKey);
  // Search: a guest, and no session at all, get no search screen.
  ASSERT_TRUE(driver.tapAccessibilityId(KWForumTopBar::kSearchButtonID));
  settle();
  EXPECT_EQ(logins_, 3);
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeNone));
  forum->forumBarDidTapSearch(*forum->topBar());
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
  // (The UI stack's guest login shows nothing without a session.)
  EXPECT_EQ(logins_, 4);

  // Signed in, no login is asked for; the bar bears no chip of the user's
  // threads, so none is highlighted.
  signInAndInstall(7);
  forum->forumBarDidSelectViewType(*forum->topBar(), std::make_shared<KWForumViewTypeMyThreads>());
  EXPECT_EQ(logins_, 4);
  EXPECT_FALSE(forum->topBar()->selectedViewType());
  forum->forumBarDidSelectViewType(*forum->topBar(), std::make_shared<KWForumViewTypeThreadList>(1));
  EXPECT_EQ(forum->currentVC(), latest);
  // The search is pushed, never shown in the content area.
  ASSERT_TRUE(driver.tapAccessibilityId(KWForumTopBar::kSearchButtonID));
  settle();
  auto* search = top<KWForumSearchViewController>();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->forumID(), kForum);
  EXPECT_EQ(forum->currentVC(), latest);
}

TEST_F(KWForumScreenTest, ForumViewRecordPerNestLevel) {
  struct Case {
    uint32_t level;
    std::optional<uint32_t> portal;
    std::vector<std::string> onAppearing;
    std::vector<std::string> afterTwoHooks;
  };
  const std::vector<Case> cases = {
      {KWGamePortalNestLevelTab, 42, {}, {"forum_view {\"gameID\":42}", "forum_view {\"gameID\":42}"}},
      {KWGamePortalNestLevelSubtab, std::nullopt, {"forum_view {\"gameID\":0}"}, {}},
      {7, 42, {}, {}},
  };
  for (const auto& c : cases) {
    logged_.clear();
    portalGame_ = c.portal;
    KWForumOpts o = opts();
    o.nestLevel = c.level;
    auto wrapper = showForum(o);
    EXPECT_EQ(logged_, c.onAppearing) << c.level;
    logged_.clear();
    kwRCTViewWillAppear(*window_);
    kwRCTViewWillAppear(*window_);
    EXPECT_EQ(logged_, c.afterTwoHooks) << c.level;
    wrapper->removeFromSuperview();
  }
}

TEST_F(KWForumScreenTest, WrapperReplacesTheScreenOnlyForOtherOptions) {
  auto wrapper = std::make_shared<KWRCTForumViewWrapper>(hub_->screenContext(), Rect{0, 0, 375, 600});
  EXPECT_FALSE(wrapper->forumVC());
  wrapper->setOpts(opts());
  auto first = wrapper->forumVC();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->view()->superview(), wrapper.get());
  first->topBar()->updateSelectedViewType(kTrendKey);
  wrapper->setOpts(opts());
  EXPECT_EQ(wrapper->forumVC(), first);
  EXPECT_EQ(first->topBar()->selectedViewType()->key(), kTrendKey);
  // Only the nest level differs: a new screen on its first tab.
  KWForumOpts sub = opts();
  sub.nestLevel = KWGamePortalNestLevelSubtab;
  wrapper->setOpts(sub);
  ASSERT_TRUE(wrapper->forumVC());
  EXPECT_NE(wrapper->forumVC(), first);
  EXPECT_FALSE(first->view()->superview());
  EXPECT_EQ(wrapper->forumVC()->opts(), sub);
  EXPECT_EQ(wrapper->forumVC()->topBar()->selectedViewType()->key(), kLatestKey);
  wrapper->setFrame(Rect{0, 0, 320, 480});
  wrapper->layoutIfNeeded();
  EXPECT_EQ(wrapper->forumVC()->view()->frame(), (Rect{0, 0, 320, 480}));

  // The script's dictionary as the view manager and the portal's own view
  // convert it, by the script host's rules: a colour is a "#" hex text (a
  // bare hex text, which the forum once read as a colour, is none) and an
  // id that does not convert refuses the whole dictionary (the forum once
  // took it as 0 and kept the other fields).
  struct Case {
    nlohmann::json props;
    bool valid;
    uint64_t forumID;
    uint32_t gameID;
    bool colour;
    uint32_t level;
  };
  const std::vector<Case> cases = {
      {{{"forumID", 101}, {"gameID", 7}, {"listItemBgColor", "#ff0000"}, {"nestLevel", "subtab"}},
       true,
       101,
       7,
       true,
       1},
      {{{"forumID", 101}, {"nestLevel", "tab"}}, true, 101, 0, false, 0},
      {{{"forumID", 101}, {"listItemBgColor", "ff0000"}, {"nestLevel", "other"}}, true, 101, 0, false, 0},
      {{{"forumID", 101}, {"listItemBgColor", 3}}, true, 101, 0, false, 0},
      {{{"forumID", "101"}, {"gameID", 7}}, false, 0, 0, false, 0},
      {{{"forumID", -1}}, false, 0, 0, false, 0},
      {{{"forumID", 101}, {"gameID", 1.5}}, false, 0, 0, false, 0},
      {{{"forumID", 101}, {"gameID", 5000000000LL}}, false, 0, 0, false, 0},
      {nlohmann::json::array(), false, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    const auto o = kwForumOptsFromScriptProps(c.props);
    ASSERT_EQ(o.has_value(), c.valid) << c.props;
    if (!o) continue;
    EXPECT_EQ(o->forumID, c.forumID) << c.props;
    EXPECT_EQ(o->gameID, c.gameID) << c.props;
    EXPECT_EQ(o->listItemBgColor.has_value(), c.colour) << c.props;
    EXPECT_EQ(o->nestLevel, c.level) << c.props;
  }
}

TEST_F(KWForumScreenTest, ForumScreenPicture) {
  api_->addDemoForum(devserver::kDemoUID);
  KWForumOpts o = opts();
  o.forumID = devserver::ForumApi::kDemoForumID;
  auto wrapper = showForum(o);
  auto* list = dynamic_cast<KWForumThreadListViewController*>(wrapper->forumVC()->currentVC().get());
  ASSERT_TRUE(list);
  ASSERT_TRUE(
      runUntil([&] { return list->datasource()->threads().size() == 20 && list->datasource()->topic(); }));
  settle();
  freshPictures("forum_screen_latest");
  wrapper->forumVC()->forumBarDidSelectViewType(*wrapper->forumVC()->topBar(),
                                                std::make_shared<KWForumViewTypeThreadList>(4));
  auto* trending = dynamic_cast<KWForumThreadListViewController*>(wrapper->forumVC()->currentVC().get());
  ASSERT_TRUE(trending);
  ASSERT_TRUE(runUntil([&] { return trending->datasource()->threads().size() == 20; }));
  settle();
  freshPictures("forum_screen_trending");
}

}  // namespace
}  // namespace tolvan
