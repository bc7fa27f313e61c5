// The game row (visibility and layout of its marks), the rank button's
// catalogue check and the source button's call back.
#include <gtest/gtest.h>

#include "games/screens/KWGameRankButton.h"
#include "games/screens/KWGameSourceButton.h"
#include "games/screens/KWMeGameElement.h"
#include "hub/KWNotify.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWWindowScreenContext.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Builds a game with the fields these tests vary; the defaults describe a game with no client
// type, test mode or scheme.
KWGameObject gameRow(uint32_t id, std::string name, int32_t clientType = 0, bool testMode = false,
                     std::string scheme = {}) {
  KWGameObject g;
  g.gameID = id;
  g.name = std::move(name);
  g.clientType = clientType;
  g.testMode = testMode;
  g.scheme = std::move(scheme);
  return g;
}

// Records the ID of each game whose install button was tapped, in order, so a test can check both
// which rows reported and how often.
struct RowInstallTaps : KWMeGameElementDelegate {
  void meGameElementDidTapInstall(KWMeGameElement& e) override { games.push_back(e.game().gameID); }
  std::vector<uint32_t> games;
};

class KWGameRowsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes.insert("installedapp");
    platform::ui::Application::shared().setURLOpener(opener_);
    table_ =
        std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  }
  void TearDown() override {
    // The application object is shared by the whole process, so the recording opener is taken out
    // again before later tests run.
    platform::ui::Application::shared().setURLOpener(nullptr);
    UITest::TearDown();
  }
  // Returns null when the row hands out another type of cell; callers must assert on the result
  // before using it. Otherwise the cell comes back already laid out at the row's real size, so its
  // frames can be read at once.
  std::shared_ptr<KWMeGameElementCell> cellOf(KWMeGameElement& row) {
    auto cell = std::dynamic_pointer_cast<KWMeGameElementCell>(row.cellForTableView(*table_));
    if (cell) {
      cell->setFrame({0, 0, 375, 54});
      cell->layoutIfNeeded();
    }
    return cell;
  }

  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
  std::shared_ptr<platform::ui::TableView> table_;
};

TEST_F(KWGameRowsTest, RowsShowInstallCurrentGameBadgeOrTheSwitchArrow) {
  auto taps = std::make_shared<RowInstallTaps>();
  struct Case {
    KWGameObject game;
    bool selected;
    uint64_t unread;
    // The expected marks. A client type of 1 with a scheme that cannot be opened gives the install
    // button, unless the game is in test mode (row 3) or the app is installed (row 4). The
    // selected row shows the current-game label in place of the arrow, and unread news adds a
    // badge beside the arrow.
    bool install, arrow, current, badge;
  } cases[] = {
      {gameRow(1, "Plain"), false, 0, false, true, false, false},
      {gameRow(2, "App", 1, false, "notinstalled://"), false, 0, true, false, false, false},
      {gameRow(3, "App in test", 1, true, "notinstalled://"), false, 0, false, true, false, false},
      {gameRow(4, "Installed app", 1, false, "installedapp://"), false, 0, false, true, false, false},
      {gameRow(5, "Open one"), true, 0, false, false, true, false},
      {gameRow(6, "With news"), false, 12, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game.name);
    auto row = std::make_shared<KWMeGameElement>(c.game, taps, c.selected, c.unread, false);
    // The height must not depend on the width, so a phone and a much wider table get the same 54.
    EXPECT_EQ(row->requiredHeightForWidth(375), 54);
    EXPECT_EQ(row->requiredHeightForWidth(1024), 54);
    auto cell = cellOf(*row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(!cell->installBtn().isHidden(), c.install);
    EXPECT_EQ(!cell->imgSwitch().isHidden(), c.arrow);
    EXPECT_EQ(!cell->lblCurrentGame().isHidden(), c.current);
    EXPECT_EQ(!cell->notifView().isHidden(), c.badge);
    EXPECT_EQ(cell->iconView().frame(), (Rect{15, 11, 32, 32}));
    // The name runs from 12 after the icon to 10 before whatever stands at the right.
    const auto name = cell->lblName().convertRect(cell->lblName().bounds(), &cell->contentView());
    EXPECT_DOUBLE_EQ(name.minX(), 15 + 32 + 12);
    // The badge is asked first because its row shows the arrow too, and the badge stands to the
    // left of it. With no mark at the right the value is 370, so after the 10 is taken off below
    // the name ends at 360, 15 before the edge.
    const double right = c.badge     ? cell->notifView().frame().minX()
                         : c.install ? cell->installBtn().frame().minX()
                         : c.arrow   ? cell->imgSwitch().frame().minX()
                                     : 375 - 15 + 10;
    EXPECT_DOUBLE_EQ(name.maxX(), right - 10);
    if (c.badge) {
      EXPECT_EQ(cell->notifLbl().text(), "12");
      EXPECT_DOUBLE_EQ(cell->notifView().frame().maxX(), cell->imgSwitch().frame().minX() - 10);
      EXPECT_EQ(cell->notifView().frame().height(), 16);
    }
    // 27 is the middle of the 54 high row.
    if (c.current) EXPECT_DOUBLE_EQ(cell->detailContainer().frame().midY(), 27);
    if (c.install) {
      EXPECT_EQ(cell->installBtn().frame().height(), 28);
      EXPECT_DOUBLE_EQ(cell->installBtn().frame().maxX(), 375 - 15);
      cell->installBtn().sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    }
  }
  // The tap is sent in the one case that expects an install button, so exactly one ID, that of row
  // 2, must have arrived.
  EXPECT_EQ(taps->games, std::vector<uint32_t>{2});
}

TEST_F(KWGameRowsTest, TheRankButtonShowsOnlyForRanksInAListedGameAndFollowsRankUpdatesOfItsGame) {
  // Captured by reference in the callback below, so adding an ID later changes the answer the
  // button gets the next time it asks.
  std::set<uint32_t> ranked = {8};
  std::vector<uint32_t> navigated;
  KWGameButtonServices services;
  services.hasRanksInListedGame = [&](uint32_t id) { return ranked.count(id) != 0; };
  services.navigateToGameID = [&](uint32_t id) { navigated.push_back(id); };
  auto rank = KWGameRankButton::create(services);
  EXPECT_TRUE(rank->isHidden());
  rank->didTapRank();  // no game: nothing
  rank->setGameObj(gameRow(7, "Puzzle Night"));
  EXPECT_TRUE(rank->isHidden());
  // The button hears the rank changes of the hub whose window shows it.
  auto hub = KWTestHub::create();
  auto otherHub = KWTestHub::create();
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  // The context has to be attached before the button is added: entering the window is the moment
  // when the button looks up its bus.
  kwAttachScreenContext(*window, hub->screenContext());
  window->addSubview(rank);
  // Game 7 has ranks from here on, but the button does not know until it checks again. Any check
  // caused by the next two events would therefore reveal it, and its staying hidden proves that
  // both were ignored.
  ranked.insert(7);
  hub->notify()->notifyDidUpdateUserRankForGameID(8);       // another game: no check
  otherHub->notify()->notifyDidUpdateUserRankForGameID(7);  // another hub's change
  // Notifications are delivered through the main scheduler, so they must be run before the result
  // is read.
  runUntilIdle();
  EXPECT_TRUE(rank->isHidden());
  hub->notify()->notifyDidUpdateUserRankForGameID(7);
  runUntilIdle();
  EXPECT_FALSE(rank->isHidden());
  rank->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  // The single entry also shows that the earlier tap without a game did not navigate.
  EXPECT_EQ(navigated, std::vector<uint32_t>{7});
  // Icon, 5 + 5 around the label, 5 at the end; 22 high.
  const auto size = rank->sizeThatFits({300, 300});
  const double icon = rank->rankIcon().image() ? rank->rankIcon().image()->size().width : 0;
  EXPECT_EQ(size.height, 22);
  // The button caps the label at 50, so the expected width applies the same cap and holds for a
  // long translation as well.
  EXPECT_DOUBLE_EQ(size.width, icon + 15 + std::min(rank->rankLabel().sizeThatFits({50, 22}).width, 50.0));
}

TEST_F(KWGameRowsTest, TheSourceButtonCallsTheGameBackAndNeverGrowsPastItsLimit) {
  std::vector<KWAppInfo> redirected;
  KWGameButtonServices services;
  services.redirectWithAppMessage = [&](const KWAppInfo& info) { redirected.push_back(info); };
  auto source = KWGameSourceButton::create(services);
  // The text shown before any game is set.
  EXPECT_EQ(source->nameLabel().text(), "Game");
  EXPECT_EQ(KWGameSourceButton::maxSize(), (platform::ui::Size{100, 22}));
  KWAppInfo share;
  share.appID = 7;
  share.openID = "open-7";
  source->setAppMessage(share);
  // The long name is measured first, so that its width can serve as the upper bound for the short
  // name below.
  source->setGameObj(gameRow(7, "A game with a very long name that never fits in one small button"));
  const double longWidth = source->sizeThatFits({1000, 100}).width;
  EXPECT_LE(longWidth, 100 + 32);
  source->setGameObj(gameRow(7, "PN"));
  EXPECT_LT(source->sizeThatFits({1000, 100}).width, longWidth);
  EXPECT_EQ(source->sizeThatFits({1000, 100}).height, 22);
  source->setFrame({0, 0, 60, 22});
  source->layoutIfNeeded();
  // The name starts at 27 even though the button was framed at 60, without regard to the width it
  // asked for.
  EXPECT_EQ(source->nameLabel().frame().minX(), 27);
  source->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  ASSERT_EQ(redirected.size(), 1u);
  // The whole app message must come back unchanged, including the open ID, not just the ID of the
  // game.
  EXPECT_EQ(redirected[0], share);
}

}  // namespace
}  // namespace tolvan
