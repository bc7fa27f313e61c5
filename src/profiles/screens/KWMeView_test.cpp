// The Me tab's rows and what their taps ask for, by session kind, the rows
// other features add, the portal game's forum tabs and the games: guests are
// led to the login, an added row follows its decision, the forum bar goes
// to the newer forum when the game has both, the open game shows no count,
// and a red dot change or a new comment count rebuilds the rows.
#include <gtest/gtest.h>

#include "games/screens/KWMeGameElement.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/TableView.h"
#include "ports/KWMeForumBarSource.h"
#include "profiles/screens/KWMeForumBarElement.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "profiles/screens/KWMeView.h"
#include "profiles/screens/KWProfileScreenTestSupport.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/ports/KWFeatureEntries.h"

namespace tolvan {
namespace {

// The forums' side of the forum bar: the tabs the test names (none unless
// set), and each list opened as a line in `asked`.
class KWMeViewTestForumBar : public KWMeForumBarSource {
 public:
  explicit KWMeViewTestForumBar(std::vector<std::string>& asked) : asked_(asked) {}
  std::optional<KWMeForumTabs> forumTabsForGameID(uint32_t gameID) override {
    return tabs ? tabs(gameID) : std::nullopt;
  }
  void navigateToForumList(KWMeForumList list, bool v2, const KWMeForumTab& tab) override {
    asked_.push_back(std::string(v2 ? "v2 " : "v1 ") + std::to_string(static_cast<int>(list)) + " forum " +
                     std::to_string(tab.forumID));
  }
  std::function<std::optional<KWMeForumTabs>(uint32_t)> tabs;

 private:
  std::vector<std::string>& asked_;
};

// A row another feature adds: shown as the test says (and counting the
// asks), with a red dot of its own; its tap a line in `asked`.
class KWMeViewTestRow : public KWFeatureEntry {
 public:
  explicit KWMeViewTestRow(std::vector<std::string>& asked) : asked_(asked) {}
  std::string titleKey() const override { return "ky_title_settings"; }
  std::string imageName() const override { return "homeslide_nav_ic_setting"; }
  std::string key() const override { return "me.added"; }
  std::string redDotID() const override { return "com.tolvan.test.added"; }
  rx::Signal<bool> shown(bool) override {
    ++asks;
    return rx::Signal<bool>::just(show);
  }
  void open() override { asked_.push_back("added row"); }
  bool show = true;
  int asks = 0;

 private:
  std::vector<std::string>& asked_;
};

class KWMeViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    hub_ = KWTestHub::create();
    hub_->ports().provide<KWProfileScreenServices>(services_);
    hub_->ports().provide<KWMeForumBarSource>(forumBar_);
    KWFeatureEntries::of(hub_->ports())->add(KWFeatureEntry::Place::MeTab, added_);
  }
  void TearDown() override {
    hub_.reset();
    UITest::TearDown();
  }
  std::shared_ptr<KWMeView> open() {
    auto me = KWMeView::create(KWScreenContext::of(hub_));
    me->setFrame({0, 0, 375, 600});
    me->layoutIfNeeded();
    return me;
  }
  static const RZRootElement::Sections& sections(KWMeView& me) {
    return me.datasource()->rootElement()->sections();
  }
  static std::shared_ptr<RZElement> rowWithKey(KWMeView& me, const std::string& key) {
    for (const auto& section : sections(me))
      for (const auto& row : section->rows())
        if (row->key() == key) return row;
    return nullptr;
  }
  template <class Row>
  static std::vector<std::shared_ptr<Row>> rowsOf(KWMeView& me) {
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& section : sections(me))
      for (const auto& row : section->rows())
        if (auto r = std::dynamic_pointer_cast<Row>(row)) out.push_back(r);
    return out;
  }
  static void tap(const std::shared_ptr<RZElement>& row) {
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->onTap());
    row->onTap()(*row);
  }
  static KWMeGameItem game(uint32_t id, int64_t clientType = 0, bool testMode = false) {
    KWMeGameItem g;
    g.gameID = id;
    g.name = "Game " + std::to_string(id);
    g.clientType = clientType;
    g.testMode = testMode;
    return g;
  }

  std::shared_ptr<KWClientStream> hub_;
  // Records what the rows ask for in asked_.
  std::shared_ptr<testing::KWProfileScreenTestServices> services_ =
      std::make_shared<testing::KWProfileScreenTestServices>();
  std::vector<std::string>& asked_ = services_->asked;
  std::shared_ptr<KWMeViewTestForumBar> forumBar_ = std::make_shared<KWMeViewTestForumBar>(asked_);
  std::shared_ptr<KWMeViewTestRow> added_ = std::make_shared<KWMeViewTestRow>(asked_);
};

TEST_F(KWMeViewTest, AGuestIsLedToTheLoginFromTheProfileRow) {
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto me = open();
  tap(rowsOf<KWMePhotoProfileElement>(*me).at(0));
  tap(rowWithKey(*me, KWMeView::kSettingsRowKey));
  EXPECT_EQ(asked_, (std::vector<std::string>{"guest login", "settings"}));
}

TEST_F(KWMeViewTest, ARowAnotherFeatureAddsFollowsItsDecisionOpensItselfAndShowsItsRedDot) {
  hub_->setUpSessionWithUserID(7);
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    added_->show = show;
    added_->asks = 0;
    auto me = open();
    EXPECT_EQ(added_->asks, 1);
    EXPECT_EQ(me->shownAddedRows().count("me.added") == 1, show);
    EXPECT_EQ(rowWithKey(*me, "me.added") != nullptr, show);
  }
  auto dots = KWManager::make<KWRedDotManager>(*hub_);
  KWTestHub::install<KWRedDotManager>(*hub_, dots);
  auto me = open();
  tap(rowWithKey(*me, "me.added"));
  EXPECT_EQ(asked_, std::vector<std::string>{"added row"});
  // Its red dot, raised after the tab was drawn, shows on its row.
  auto row = [&] { return std::dynamic_pointer_cast<KWLabelElement>(rowWithKey(*me, "me.added")); };
  ASSERT_TRUE(row());
  EXPECT_FALSE(row()->showRedDot());
  dots->addRedDots({{added_->redDotID(), platform::clock().now()}});
  ASSERT_TRUE(row());
  EXPECT_TRUE(row()->showRedDot());
}

TEST_F(KWMeViewTest, TheForumBarFollowsThePortalGamesTabsAndTheNewerForumWins) {
  std::vector<uint32_t> askedGames;
  std::optional<KWMeForumTabs> tabs;
  forumBar_->tabs = [&](uint32_t game) {
    askedGames.push_back(game);
    return tabs;
  };
  services_->unread[31] = 4;
  hub_->setUpSessionWithUserID(7);

  // Outside a portal game 0's configuration is asked for; none: no forum section.
  auto none = open();
  EXPECT_FALSE(rowWithKey(*none, KWMeView::kForumRowKey));
  EXPECT_EQ(askedGames.back(), 0u);

  services_->portal = 31;
  tabs = KWMeForumTabs{KWMeForumTab{100, 31}, KWMeForumTab{200, 31}};
  auto both = open();
  auto bar = std::dynamic_pointer_cast<KWMeForumBarElement>(rowWithKey(*both, KWMeView::kForumRowKey));
  ASSERT_TRUE(bar);
  EXPECT_EQ(askedGames.back(), 31u);
  ASSERT_EQ(bar->items().size(), 4u);
  EXPECT_EQ(bar->items()[0].title(), "My Posts");
  EXPECT_EQ(bar->items()[2].notifCount(), 4u);
  // A new count redraws the bar, with no red dot change.
  services_->unread[31] = 5;
  services_->countChanged.sendNext({});
  runUntilIdle();
  bar = std::dynamic_pointer_cast<KWMeForumBarElement>(rowWithKey(*both, KWMeView::kForumRowKey));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->items()[2].notifCount(), 5u);
  for (const auto& item : bar->items()) item.onTap()();
  EXPECT_EQ(asked_,
            (std::vector<std::string>{"v2 0 forum 200", "v2 1 forum 200", "comments 31", "v2 2 forum 200"}));

  // Only the older forum: its lists.
  asked_.clear();
  tabs = KWMeForumTabs{KWMeForumTab{100, 31}, std::nullopt};
  auto older = open();
  bar = std::dynamic_pointer_cast<KWMeForumBarElement>(rowWithKey(*older, KWMeView::kForumRowKey));
  ASSERT_TRUE(bar);
  bar->items()[1].onTap()();
  EXPECT_EQ(asked_, std::vector<std::string>{"v1 1 forum 100"});
}

TEST_F(KWMeViewTest, GameRowsMarkTheOpenGameWithoutCountAndInstallOpensApps) {
  services_->portal = 31;
  services_->otherUnread = 9;
  hub_->setUpSessionWithUserID(7);
  auto dots = KWManager::make<KWRedDotManager>(*hub_);
  KWTestHub::install<KWRedDotManager>(*hub_, dots);

  // No games: the section holds only its header.
  auto empty = open();
  EXPECT_TRUE(rowsOf<KWMeGameElement>(*empty).empty());
  EXPECT_EQ(rowsOf<KWLabelElement>(*empty).front()->title(), "MY GAMES");

  services_->games = {game(31), game(32), game(33, 1), game(34, 1, true)};
  const auto now = platform::clock().now();
  dots->addRedDots(
      {{KWRedDotManager::gameRedDotIDForGameID(31), now}, {KWRedDotManager::gameRedDotIDForGameID(32), now}});
  auto me = open();
  auto rows = rowsOf<KWMeGameElement>(*me);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0]->selected());
  EXPECT_EQ(rows[0]->unreadCount(), 0u);  // the open game, red dot or not
  EXPECT_EQ(rows[1]->unreadCount(), 9u);
  EXPECT_EQ(rows[2]->unreadCount(), 0u);  // no red dot
  tap(rows[1]);
  me->meGameElementDidTapInstall(*rows[2]);
  me->meGameElementDidTapInstall(*rows[3]);  // a game in test mode opens in the portal
  EXPECT_EQ(asked_, (std::vector<std::string>{"game 32", "open app 33", "game 34"}));

  // A red dot change rebuilds the rows.
  dots->clearRedDotWithId(KWRedDotManager::gameRedDotIDForGameID(32), true);
  EXPECT_EQ(rowsOf<KWMeGameElement>(*me)[1]->unreadCount(), 0u);
}

TEST_F(KWMeViewTest, TheFacebookRowClearsItsRedDotAtOnce) {
  hub_->setUpSessionWithUserID(7);
  auto dots = KWManager::make<KWRedDotManager>(*hub_);
  KWTestHub::install<KWRedDotManager>(*hub_, dots);
  dots->addRedDots({{KWRedDotManager::fbTokenRefreshRedDotID(), platform::clock().now()}});
  auto me = open();
  auto facebook = std::dynamic_pointer_cast<KWLabelElement>(rowWithKey(*me, KWMeView::kFacebookRowKey));
  ASSERT_TRUE(facebook);
  EXPECT_TRUE(facebook->showRedDot());
  tap(facebook);
  EXPECT_EQ(asked_, std::vector<std::string>{"facebook"});
  EXPECT_FALSE(dots->shouldShowRedDotWithId(KWRedDotManager::fbTokenRefreshRedDotID()));
  facebook = std::dynamic_pointer_cast<KWLabelElement>(rowWithKey(*me, KWMeView::kFacebookRowKey));
  EXPECT_FALSE(facebook->showRedDot());
}

}  // namespace
}  // namespace tolvan
