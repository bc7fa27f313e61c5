/*
 * Checks the offer grid and the top-up screen around it, from pure arithmetic up to a laid-out
 * window. The first test compares the cell's static frame and height functions with hand-worked
 * numbers and builds no view. The second drives a real cell through selection and taps, and the
 * third puts the whole screen in a navigation controller and reads frames before and after a pick.
 * The screen test runs pending work and forces a layout pass before it reads frames.
 */
#include <gtest/gtest.h>

#include "hub/KWScreenContext.h"
#include "payments/screens/CrystalTopupElement.h"
#include "payments/screens/CrystalTopupOptionView.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWThemeRoundActionButton.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Builds an offer that differs only in its id and extra amount, so two offers can share a product
// and still be told apart.
CrystalTopupOption topupTile(const std::string& id, uint32_t extra = 0) {
  return {id, 100, extra, "en_US", "0.99"};
}

TEST(CrystalTopupRowsTest, TheGridFillsFullRowsAndKeepsAShortLastRowsTilesAtTheirOwnWidth) {
  // At this width col is (351 - 24) / 3 = 109, the same number as the fixed tile width, so both
  // spellings give equal frames here. The second column starts at col + s = 121, which is also
  // (351 - 109) / 2.
  const double w = 351, s = 12, col = (351 - 2 * s) / 3;
  struct Case {
    size_t count;
    std::vector<Rect> frames;
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, {{0, s, 109, 90}}},
      {2, {{0, s, 109, 90}, {(w - 109) / 2, s, 109, 90}}},
      {4, {{0, s, col, 90}, {col + s, s, col, 90}, {2 * (col + s), s, col, 90}, {0, 2 * s + 90, 109, 90}}},
      {5,
       {{0, s, col, 90},
        {col + s, s, col, 90},
        {2 * (col + s), s, col, 90},
        {0, 2 * s + 90, 109, 90},
        {(w - 109) / 2, 2 * s + 90, 109, 90}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CrystalTopupElementCell::tileFrames(c.count, w), c.frames) << c.count;
    // Integer division rounds up to full rows: 4 offers give (4 + 2) / 3 = 2 rows and a height of
    // 35 + 180 + 36 = 251. No offers leave just the 35.
    const double rows = static_cast<double>((c.count + 2) / 3);
    EXPECT_EQ(CrystalTopupElementCell::heightForModelCount(c.count),
              c.count ? 35 + rows * 90 + (rows + 1) * s : 35)
        << c.count;
  }
}

class CrystalTopupScreenTest : public testing::UITest {};

TEST_F(CrystalTopupScreenTest, ASelectionMarksItsProductTapsMarkOnlyTheTappedTileAndTheBonusShowsZero) {
  auto cell = RZElementCell::make<CrystalTopupElementCell>(platform::ui::TableViewCellStyle::Default, "c");
  std::vector<CrystalTopupOption> reported;
  cell->didSelectModel = [&](const CrystalTopupOption& o) { reported.push_back(o); };
  // The selection is set before any tile exists, so setModels has to apply it. Matching goes by
  // product id: the second tile is marked although its extra amount of 5 differs from the selected
  // option.
  cell->setSelectedOption(topupTile("same"));
  cell->setModels({topupTile("same"), topupTile("same", 5), topupTile("other")});
  const auto& tiles = cell->optionViews();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_TRUE(tiles[0]->selected() && tiles[1]->selected());
  EXPECT_FALSE(tiles[2]->selected());
  EXPECT_EQ(tiles[0]->bonusLbl().text(), "Bonus 0");
  EXPECT_EQ(tiles[0]->priceLbl().text(), "$0.99");
  // A tap marks by tile and not by product, so the first tile loses its mark although it shares
  // the id.
  tiles[1]->didTapView();
  EXPECT_FALSE(tiles[0]->selected());
  EXPECT_TRUE(tiles[1]->selected());
  tiles[1]->didTapView();  // an already picked tile stays picked and reports again
  EXPECT_TRUE(tiles[1]->selected());
  // Two taps give two reports; the selection set from code added none.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1].extraAmount, 5u);
}

TEST_F(CrystalTopupScreenTest, ThePayButtonWaitsBelowTheSafeAreaUntilAnOfferIsPicked) {
  platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone414x896());
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 414, 896});
  auto screen = KWViewController::make<CrystalTopupViewController>(KWScreenContext(), nullptr);
  // The navigation controller is needed because the screen's layout does nothing without one.
  auto nav = std::make_shared<platform::ui::NavigationController>(screen);
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  window->setWindowSafeAreaInsets({44, 0, 34, 0});  // a phone with a home indicator
  runUntilIdle();
  window->layoutIfNeeded();
  const double H = screen->view()->bounds().height();
  const double B = screen->view()->safeAreaInsets().bottom;
  ASSERT_EQ(B, 34);
  EXPECT_EQ(screen->payBtn().frame(), (Rect{15, H, 414 - 30, 44}));
  // The table reaches the bottom edge and keeps its last rows above the home indicator.
  EXPECT_EQ(screen->tableView().frame().maxY(), H);
  EXPECT_EQ(screen->tableView().contentInset().bottom, B);

  screen->setSelectedOption(topupTile("p"));
  runUntilIdle();
  window->layoutIfNeeded();
  const double h = KWThemeRoundActionButton::actionButtonHeight();
  // With a 44-point button the top edge is H - 44 - 34 - 15 = H - 93, and the table ends exactly
  // there.
  EXPECT_EQ(screen->payBtn().frame(), (Rect{15, H - h - B - 15, 414 - 30, h}));
  EXPECT_EQ(screen->tableView().frame().maxY(), H - h - B - 15);
  EXPECT_EQ(screen->payBtn().title(platform::ui::ControlStateNormal).value_or(""), "Pay Now $0.99");
  // Without the purchase manager (no session) the button cannot pay.
  EXPECT_FALSE(screen->payBtn().isEnabled());
  EXPECT_EQ(screen->payBtn().currentTitle().value_or(""), "Verifying your last purchase\xE2\x80\xA6");
  window.reset();
}

}  // namespace
}  // namespace tolvan
