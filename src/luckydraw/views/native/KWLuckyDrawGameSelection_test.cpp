// The native game button, the drop-down chooser (rows, marks, backdrop, open
// and close) and the history list's heights and cells, on the 375 × 667
// phone with the fixed-metric test font.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectElement.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryTableViewCell.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryView.h"
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {
namespace {

// Derives the code from the id, so id 2 gives "g2" and two calls with the same arguments make
// separate but equal records.
std::shared_ptr<KWLuckyDrawGameObject> chooserGame(int64_t id, std::string name) {
  auto game = std::make_shared<KWLuckyDrawGameObject>();
  game->gameID = id;
  game->name = std::move(name);
  game->code = "g" + std::to_string(id);
  return game;
}

// Gives each test its own window and three games. The chooser tests place their modal 100 points
// down the window, so a tap's window y is the modal's y plus 100.
class KWLuckyDrawGameSelectionTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    games_ = {chooserGame(1, "Arena Legends"), chooserGame(2, "Puzzle Night"), chooserGame(3, "Speed Kart")};
  }
  // The window goes first and pending work then runs, so nothing queued by the views is left when
  // the base fixture shuts down.
  void TearDown() override {
    window_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // Returns a chooser whose opening has ended. At the default height the 206-point list leaves 294
  // points of backdrop below it for taps.
  std::shared_ptr<KWLuckyDrawGameSelectModal> openChooser(double height = 500) {
    auto modal = KWLuckyDrawGameSelectModal::create({0, 100, 375, height});
    modal->setGames(games_);
    modal->setSelectedGame(chooserGame(2, "Puzzle Night"));  // an equal record, not the same object
    window_->addSubview(modal);
    modal->showFromPoint({0, 100});
    // Longer than the 250 ms animation, so its end is reached.
    advance(std::chrono::milliseconds(300));
    window_->layoutIfNeeded();
    return modal;
  }
  // Collects only cells on screen, and the cast leaves out the blank row. The pointers do not own
  // the cells, so fetch them again after anything that refreshes the list.
  std::vector<KWLuckyDrawGameSelectElementCell*> rows(KWLuckyDrawGameSelectModal& modal) {
    std::vector<KWLuckyDrawGameSelectElementCell*> out;
    for (const auto& cell : modal.tableView()->visibleCells())
      if (auto* row = dynamic_cast<KWLuckyDrawGameSelectElementCell*>(cell.get())) out.push_back(row);
    return out;
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::vector<std::shared_ptr<KWLuckyDrawGameObject>> games_;
};

TEST_F(KWLuckyDrawGameSelectionTest, TheButtonNamesTheGameAndCarriesTheArrowUnlessExclusive) {
  auto button = KWLuckyDrawSelectedGameView::create();
  button->setFrame({0, 0, 375, 56});
  button->layoutIfNeeded();
  EXPECT_EQ(button->titleLabel()->text(), "Choose a game");
  ASSERT_TRUE(button->imageView()->image());
  EXPECT_EQ(button->imageView()->image()->orientation(), platform::ui::ImageOrientation::Right);
  // The 20-point arrow is centred in the 56-point button: (56 − 20) / 2 = 18.
  EXPECT_EQ(button->imageView()->frame(), (platform::ui::Rect{22, 18, 20, 20}));
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), 22 + 20 + 13);
  // Kept from the state with the arrow, to compare with the title's place once the arrow is gone.
  const auto titleFrame = button->titleLabel()->frame();
  button->setGame(games_[0]);
  button->setIsExclusive(true);
  button->layoutIfNeeded();
  EXPECT_EQ(button->titleLabel()->text(), "Arena Legends");
  EXPECT_FALSE(button->imageView()->image());
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), titleFrame.minX());  // stays where it is
  // The offered width is passed through, while the height stays 56 even though 0 was offered.
  EXPECT_EQ(button->sizeThatFits({320, 0}), (platform::ui::Size{320, 56}));
}

TEST_F(KWLuckyDrawGameSelectionTest, TheChooserListsTheGamesMarksTheSelectedOneAndEndsWithABlankRow) {
  auto modal = openChooser();
  EXPECT_TRUE(modal->showing());
  EXPECT_DOUBLE_EQ(modal->alpha(), 1);
  // Three 54-point rows and the blank 44-point one.
  EXPECT_EQ(modal->tableView()->frame(), (platform::ui::Rect{0, 0, 375, 3 * 54 + 44}));
  auto cells = rows(*modal);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->titleLabel().text(), "Arena Legends");
  EXPECT_EQ(cells[0]->state(), 0);
  EXPECT_TRUE(cells[0]->selectedImage().isHidden());
  // The selection was an equal record and not the listed object, so this mark proves comparison by
  // value.
  EXPECT_EQ(cells[1]->state(), 1);
  EXPECT_FALSE(cells[1]->selectedImage().isHidden());
  EXPECT_EQ(cells[1]->titleLabel().textColor(), platform::ui::Color::fromRGBHex(0xeb3737));
  EXPECT_DOUBLE_EQ(cells[1]->selectedImage().frame().minX(), 22);
  EXPECT_DOUBLE_EQ(cells[1]->titleLabel().frame().minX(), cells[1]->selectedImage().frame().maxX() + 13);
  // The separator lines up with the title and not with the mark, and stops 12 points before the
  // right edge.
  EXPECT_DOUBLE_EQ(cells[1]->bottomSeperator().frame().minX(), cells[1]->titleLabel().frame().minX());
  EXPECT_DOUBLE_EQ(cells[1]->bottomSeperator().frame().maxX(), 375 - 12);
  EXPECT_DOUBLE_EQ(cells[1]->bottomSeperator().frame().height(), 0.5);
  // No selected game: nothing marked.
  modal->setSelectedGame(nullptr);
  // Clearing the selection refreshed the rows, so they are laid out and collected anew before
  // their states are read.
  window_->layoutIfNeeded();
  for (auto* cell : rows(*modal)) EXPECT_EQ(cell->state(), 0);
}

// Covers the order of a pick: the subscriber reads the selection from the modal it receives, so
// the name is right only if the selection changed before the send.
TEST_F(KWLuckyDrawGameSelectionTest, PickingARowMovesTheMarkAndSendsTheModalEvenForTheSelectedGame) {
  auto modal = openChooser();
  std::vector<std::string> picked;
  auto sub = modal->didSelectGame().subscribeNext([&](const std::shared_ptr<KWLuckyDrawGameSelectModal>& m) {
    picked.push_back(m->selectedGame()->name);
  });
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapText("Speed Kart"));
  // The first pick refreshed the list; this layout puts the rows in place for the second tap to
  // find.
  window_->layoutIfNeeded();
  ASSERT_TRUE(driver.tapText("Speed Kart"));
  // The second tap hits the game that is already selected and is still sent, so subscribers must
  // expect repeats.
  EXPECT_EQ(picked, (std::vector<std::string>{"Speed Kart", "Speed Kart"}));
  window_->layoutIfNeeded();
  auto cells = rows(*modal);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2]->state(), 1);
  EXPECT_EQ(cells[1]->state(), 0);
  // The blank row does nothing; a row tap never closes the list.
  driver.tap({187.5, 100 + 3 * 54 + 20});
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_TRUE(modal->showing());
  EXPECT_TRUE(modal->superview());
}

TEST_F(KWLuckyDrawGameSelectionTest, TheBackdropClosesTheListAndTheModalLeavesItsSuperview) {
  auto modal = openChooser();
  platform::ui::InputDriver driver(window_);
  // At y = 500 the tap is below the list's end at 306 but still inside the modal, which reaches
  // down to 600.
  driver.tap({187.5, 100 + 400});  // below the list
  // The flag drops at once, whereas the removal waits for the end of the animation and is checked
  // after the clock moves on.
  EXPECT_FALSE(modal->showing());
  advance(std::chrono::milliseconds(300));
  EXPECT_EQ(modal->superview(), nullptr);
  EXPECT_DOUBLE_EQ(modal->tableView()->frame().height(), 0);
}

// Interrupts the opening at 100 of its 250 ms, then checks that the closing animation still ends
// in removal.
TEST_F(KWLuckyDrawGameSelectionTest, ClosingWhileItOpensStillRemovesItAndALongListIsCapped) {
  auto modal = KWLuckyDrawGameSelectModal::create({0, 100, 375, 120});
  modal->setGames(games_);
  window_->addSubview(modal);
  modal->show();
  advance(std::chrono::milliseconds(100));
  // The frame already holds its final value in mid-animation. The content needs 206 points and the
  // modal offers 120.
  EXPECT_DOUBLE_EQ(modal->tableView()->frame().height(), 120);  // capped at the modal's height
  modal->dismiss();
  advance(std::chrono::milliseconds(300));
  EXPECT_EQ(modal->superview(), nullptr);
  // An empty list is the blank row alone.
  auto empty = KWLuckyDrawGameSelectModal::create({0, 100, 375, 500});
  window_->addSubview(empty);
  empty->show();
  advance(std::chrono::milliseconds(300));
  EXPECT_DOUBLE_EQ(empty->tableView()->frame().height(), 44);
}

// Changes one field at a time, starting from two separate but equal records.
TEST_F(KWLuckyDrawGameSelectionTest, GameEqualityIsOfEveryField) {
  auto a = chooserGame(5, "Arena");
  auto b = chooserGame(5, "Arena");
  EXPECT_TRUE(luckyDrawGamesEqual(*a, *b));
  b->canDraw = true;
  EXPECT_FALSE(luckyDrawGamesEqual(*a, *b));
  // Restored so that the categories alone decide the following comparisons.
  b->canDraw = false;
  // Two distinct category objects with equal contents must still match, which rules out comparison
  // by pointer.
  a->categories.push_back(std::make_shared<KWLuckyDrawCategoryObject>());
  b->categories.push_back(std::make_shared<KWLuckyDrawCategoryObject>());
  EXPECT_TRUE(luckyDrawGamesEqual(*a, *b));
  b->categories[0]->bgColor = "#ffffff";
  EXPECT_FALSE(luckyDrawGamesEqual(*a, *b));
}

// Checks the fixed part of the height, 20 + 25 + 12 + 7 + 14 = 78, with the hairline's device
// pixel added separately because its size in points depends on the screen.
TEST_F(KWLuckyDrawGameSelectionTest, TheHistoryIsSeventyEightPointsAPixelAndFiftyTwoAnEntry) {
  auto view = KWLuckyDrawHistoryView::create();
  view->configureWidth(270);
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> entries;
  for (int i = 0; i < 3; ++i) {
    auto entry = std::make_shared<KWLuckyDrawHistoryObject>();
    entry->prize->name = "Prize " + std::to_string(i);
    entries.push_back(entry);
  }
  // One entry gives 130 points plus the pixel, three give 234 plus the pixel.
  for (size_t n : {size_t(1), size_t(3)}) {
    view->setHistories({entries.begin(), entries.begin() + static_cast<long>(n)});
    const auto size = view->sizeThatFits({0, 0});
    EXPECT_DOUBLE_EQ(size.width, 270);
    EXPECT_DOUBLE_EQ(size.height, 78 + KWTheme::pixel() + 52 * double(n));
    // At exactly the natural size the table gets all the height its rows want, so nothing has to
    // scroll.
    view->setFrame({{0, 0}, size});
    view->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(view->historyTable()->frame().height(), 52 * double(n));
    EXPECT_DOUBLE_EQ(view->historyTable()->frame().minX(), 15);
    EXPECT_DOUBLE_EQ(view->separatorView()->frame().minY(), 20 + 25 + 12);
  }
  // Less room: the table is shortened (and scrolls).
  view->setFrame({0, 0, 270, 150});
  view->layoutIfNeeded();
  // The room left is 72 points less the pixel, while three rows want 156, so the room decides.
  EXPECT_DOUBLE_EQ(view->historyTable()->frame().height(), 150 - (57 + KWTheme::pixel() + 7) - 14);
  EXPECT_EQ(view->titleLabel()->text(), "My prizes");
}

TEST_F(KWLuckyDrawGameSelectionTest, AHistoryCellFitsAWideIconIntoItsFiftyPointBox) {
  platform::webimage::testing::WebImageTestServer images;
  images.serve("wide.png", *platform::ui::encodePNG(
                               *platform::ui::Image::solid(platform::ui::Color::red(), {100, 50}, 1)));
  // A new shared manager is installed before the cell is filled, because setHistory asks for the
  // shared one at that moment.
  platform::webimage::WebImageManager::setShared(platform::webimage::WebImageManager::create(nullptr));
  auto cell = std::make_shared<KWLuckyDrawHistoryTableViewCell>();
  cell->setFrame({0, 0, 240, 52});
  auto entry = std::make_shared<KWLuckyDrawHistoryObject>();
  entry->prize->name = "Gold skin";
  // Must be set before setHistory, which reads the address once and starts the load.
  entry->prize->iconURL = platform::webimage::testing::WebImageTestServer::url("wide.png").absoluteString();
  cell->setHistory(entry);
  // The image arrives asynchronously, so the test runs the loop until the cell has it; the frames
  // depend on its proportions.
  ASSERT_TRUE(runUntil([&] { return cell->prizeIconView()->image() != nullptr; }));
  cell->layoutIfNeeded();
  // A 100 × 50 image has ratio 2: 50 / 2 = 25 high and 50 wide, centred at (50 − 25) / 2 = 12.5.
  EXPECT_EQ(cell->prizeIconView()->frame(), (platform::ui::Rect{0, 12.5, 50, 25}));
  // The name takes what is left of the 240-point cell after x = 60.
  EXPECT_EQ(cell->prizeNameLabel()->frame(), (platform::ui::Rect{60, 0, 180, 52}));
  EXPECT_EQ(cell->prizeNameLabel()->text(), "Gold skin");
  // The manager is shared state, so it is cleared to keep it from reaching later tests.
  platform::webimage::WebImageManager::setShared(nullptr);
}

}  // namespace
}  // namespace tolvan
