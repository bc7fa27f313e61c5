// The script-UI server and role chooser (open, pick, Play, Cancel, the list's
// height, the dimming) and the history popup (rows, list, OK), presented
// over a plain root screen in a 375 × 667 window with the test font.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/KWLuckyDrawServerObject.h"
#include "luckydraw/views/KWLuckyDrawWindowTestFixture.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryElement.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerListView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWScale.h"

namespace tolvan {
namespace {

// Entry i counts from 0 in its ids and from 1 in its names: entry 2 has the ids 102 and 7002 and
// the names "Server 3" and "Hero3".
std::vector<KWLuckyDrawServerObject> chooserServers(int n) {
  std::vector<KWLuckyDrawServerObject> out;
  for (int i = 0; i < n; ++i) {
    KWLuckyDrawServerObject s;
    s.appServerID = uint64_t(100 + i);
    s.serverName = "Server " + std::to_string(i + 1);
    s.roleID = uint64_t(7000 + i);
    // The second entry gets no role name, so that a test can see the label fall back to the role
    // id, 7001.
    if (i != 1) s.roleName = "Hero" + std::to_string(i + 1);
    out.push_back(s);
  }
  return out;
}

// Starts each test with the root screen shown and settled, and records what the chooser sends, so
// tests can check both what was sent and that nothing else was.
class KWRCTLuckyDrawDialogsTest : public testing::KWLuckyDrawWindowTest {
 protected:
  void SetUp() override {
    KWLuckyDrawWindowTest::SetUp();
    showRoot();
    settle();
  }
  std::shared_ptr<KWRCTLuckyDrawServerAlertController> presentChooser(int n) {
    auto chooser = KWRCTLuckyDrawServerAlertController::initWithLuckyDrawServerArr(chooserServers(n));
    // Reset before subscribing, so the records hold only what this chooser sends.
    played_.clear();
    cancels_ = 0;
    playSub_ = chooser->didSelectServer().subscribeNext(
        [this](const KWLuckyDrawServerObject& s) { played_.push_back(s); });
    cancelSub_ = chooser->didTapCancel().subscribeNext([this](const rx::Unit&) { ++cancels_; });
    // Subscribed before it is presented, so nothing sent from here on is missed; settle then lets
    // the presentation finish before a test reads frames or taps.
    root_->presentViewController(chooser, true);
    settle();
    return chooser;
  }

  std::vector<KWLuckyDrawServerObject> played_;
  int cancels_ = 0;
  // Declared after played_ and cancels_, so they are destroyed before the fields their handlers
  // write to.
  rx::Subscription playSub_, cancelSub_;
};

TEST_F(KWRCTLuckyDrawDialogsTest, PlayWithoutOpeningTheListSendsTheFirstEntry) {
  auto chooser = presentChooser(3);
  const auto& view = *chooser->serverView();
  EXPECT_DOUBLE_EQ(view.frame().width(), 250);
  // Half of the window's height of 667: the chooser is centred.
  EXPECT_DOUBLE_EQ(view.frame().midY(), 333.5);
  EXPECT_EQ(view.serverLabel()->text(), "Choose a server");
  EXPECT_EQ(view.currentServerLabel()->text(), "Server 1 - Hero1");
  // The closed list takes up no height.
  EXPECT_DOUBLE_EQ(view.tableView()->frame().height(), 0);
  EXPECT_EQ(chooser->supportedInterfaceOrientations(),
            uint32_t(platform::ui::InterfaceOrientationMaskPortrait));
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapText("Play"));
  ASSERT_EQ(played_.size(), 1u);
  EXPECT_EQ(played_[0].appServerID, 100u);
  // The chooser stays until its presenter dismisses it; the dimming does nothing.
  driver.tap({187.5, 20});
  // Gives an unwanted dismissal time to happen, so that the next check would notice it.
  settle();
  EXPECT_EQ(root_->presentedViewController(), chooser);
}

TEST_F(KWRCTLuckyDrawDialogsTest, PickingTheThirdRowAndPlayingSendsIt) {
  auto chooser = presentChooser(3);
  const auto& view = *chooser->serverView();
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawServerListView.toggle"));
  settle();
  EXPECT_TRUE(view.showList());
  // The angle of the arrow read from its matrix. After a half turn a is -1 and b is about 0, so
  // atan2 gives π; a slightly negative b would give -π, so the sign is checked too.
  EXPECT_NEAR(
      std::atan2(view.imgToggleServerList()->transform().b, view.imgToggleServerList()->transform().a),
      3.14159265358979, 1e-9);
  EXPECT_GT(view.tableView()->frame().height(), 0);
  EXPECT_DOUBLE_EQ(view.tableView()->frame().height(), view.listHeight());
  // Tapped by its text, so the open list must really show the third row.
  ASSERT_TRUE(driver.tapText("Server 3 - Hero3"));
  settle();
  EXPECT_FALSE(view.showList());
  // The index counts from 0, so the third row is 2 and its server id is 102.
  EXPECT_EQ(view.selectedIndex(), 2u);
  EXPECT_EQ(view.currentServerLabel()->text(), "Server 3 - Hero3");
  // Closing the list turns the arrow back.
  EXPECT_TRUE(view.imgToggleServerList()->transform().isIdentity());
  ASSERT_TRUE(driver.tapText("Play"));
  ASSERT_EQ(played_.size(), 1u);
  EXPECT_EQ(played_[0].appServerID, 102u);
}

TEST_F(KWRCTLuckyDrawDialogsTest, OpeningAndClosingKeepsTheChoiceAndCancelOnlySends) {
  auto chooser = presentChooser(3);
  auto& view = *chooser->serverView();
  // The list is driven by direct calls here, and showList is read without settling, so it has to
  // change at once.
  view.toggleServerList();
  view.updateSelectedServer(1);  // a row of the open list: the list closes
  EXPECT_FALSE(view.showList());
  // Opened and closed again without a pick: the second entry must stay chosen.
  view.toggleServerList();
  view.toggleServerList();
  EXPECT_FALSE(view.showList());
  EXPECT_EQ(view.currentServerLabel()->text(), "Server 2 - 7001");  // a missing role name shows its id
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapText("Cancel"));
  EXPECT_EQ(cancels_, 1);
  // Cancel reports only itself: no server is sent, the choice stays, and the chooser remains on
  // screen until its presenter removes it.
  EXPECT_TRUE(played_.empty());
  EXPECT_EQ(view.selectedIndex(), 1u);
  EXPECT_EQ(root_->presentedViewController(), chooser);
}

TEST_F(KWRCTLuckyDrawDialogsTest, AFewRowsAreAsHighAsTheyAreAndManyStopAtTwoHundredFifty) {
  auto few = KWRCTLuckyDrawServerListView::initWithLuckyDrawServerArr(chooserServers(2));
  few->toggleServerList();
  EXPECT_LT(few->listHeight(), 250);
  // The padding alone makes 60 for two rows, so any text height at all takes the list above it.
  EXPECT_GT(few->listHeight(), 2 * 30.0);  // two rows of 15 + text + 15
  auto many = KWRCTLuckyDrawServerListView::initWithLuckyDrawServerArr(chooserServers(20));
  many->toggleServerList();
  EXPECT_DOUBLE_EQ(many->listHeight(), 250);
  // The height of a chooser with the same entries and its list closed; opening must add exactly
  // the list's 250 and move nothing else.
  const double closedHeight = [] {
    auto v = KWRCTLuckyDrawServerListView::initWithLuckyDrawServerArr(chooserServers(20));
    return v->sizeThatFits({250, 0}).height;
  }();
  EXPECT_DOUBLE_EQ(many->sizeThatFits({250, 0}).height, closedHeight + 250);
}

// Entries with only a prize name set. The first name is too long for a row, so a single entry is
// enough to test the cut; the following ones are "Prize 1", "Prize 2" and so on.
std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> popupEntries(int n) {
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> out;
  for (int i = 0; i < n; ++i) {
    auto entry = std::make_shared<KWLuckyDrawHistoryObject>();
    entry->prize->name = i == 0 ? "A prize whose name is far too long to fit on one line of the list"
                                : "Prize " + std::to_string(i);
    out.push_back(entry);
  }
  return out;
}

TEST_F(KWRCTLuckyDrawDialogsTest, TheHistoryPopupShowsItsRowsAndOKClosesIt) {
  auto popup = KWRCTLuckyDrawHistoryAlertController::initWithHistories(popupEntries(1));
  root_->presentViewController(popup, true);
  settle();
  const auto& view = *popup->historyView();
  EXPECT_DOUBLE_EQ(view.frame().width(),
                   platform::ui::ImageAssets::shared().named("popup_history_bg")->size().width);
  EXPECT_EQ(view.historyLabel()->text(), "My prizes");
  // The list has a fixed, scaled height, even with a single entry in it.
  EXPECT_DOUBLE_EQ(view.tableView()->frame().height(), KWScale::scaleCGFloatHeight(250));
  EXPECT_EQ(popup->view()->backgroundColor(), platform::ui::Color::white(0, 0.35));
  const auto cells = view.tableView()->visibleCells();
  ASSERT_EQ(cells.size(), 1u);
  // The raw pointer stays valid because cells holds the shared one until the test ends.
  auto* cell = dynamic_cast<KWRCTLuckyDrawHistoryElementCell*>(cells[0].get());
  ASSERT_TRUE(cell);
  // The icon's 50 and 10 below it; a name of one line needs less than that.
  EXPECT_EQ(cell->frame().height(), 60);
  EXPECT_EQ(cell->prizeIcon().frame(), (platform::ui::Rect{10, 0, 50, 50}));
  EXPECT_EQ(cell->prizeName().numberOfLines(), 1u);  // cut to one line
  // The name is centred on the icon, which spans 0 to 50, and not on the row of 60, whose middle
  // would be 30.
  EXPECT_DOUBLE_EQ(cell->prizeName().frame().midY(), 25);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawHistoryView.ok"));
  // The dismissal is animated, so the root is checked only after it has finished.
  settle();
  EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(KWRCTLuckyDrawDialogsTest, ManyEntriesScrollInsideTheListAndThePopupKeepsItsSize) {
  auto few = KWRCTLuckyDrawHistoryView::create();
  few->setHistories(popupEntries(2));
  auto many = KWRCTLuckyDrawHistoryView::create();
  many->setHistories(popupEntries(12));
  // Two entries and twelve give the same height, so the popup doesn't grow with its rows.
  EXPECT_DOUBLE_EQ(few->sizeThatFits({0, 0}).height, many->sizeThatFits({0, 0}).height);
  // This view is in no window, so the test sets its frame and asks for the layout itself, first
  // the popup's and then the table's, before it reads the content size.
  many->setFrame({{0, 0}, many->sizeThatFits({0, 0})});
  many->layoutIfNeeded();
  many->tableView()->layoutIfNeeded();
  // Twelve rows of 60 make 720, more than the list's frame, so the rest has to scroll.
  EXPECT_DOUBLE_EQ(many->tableView()->contentSize().height, 12 * 60);
  EXPECT_GT(many->tableView()->contentSize().height, many->tableView()->frame().height());
}

}  // namespace
}  // namespace tolvan
