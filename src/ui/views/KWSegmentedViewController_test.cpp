// The segmented header (widths, the bar, scrolling of long strips, dots) and
// the paged container (tap and swipe selection, ignored indexes, layout).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWSegmentedHeaderButton.h"
#include "ui/views/KWSegmentedHeaderView.h"
#include "ui/views/KWSegmentedViewController.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::ControlStateNormal;
using platform::ui::ControlStateSelected;
using platform::ui::Rect;

// Keeps the two callbacks apart: taps land in both lists, selections by code only in the second.
class Taps : public KWSegmentedHeaderViewDelegate {
 public:
  // Pairs of the new index and the one before it.
  std::vector<std::pair<int64_t, int64_t>> selected;
  std::vector<int64_t> updated;
  void segmentedHeaderViewDidSelectIndex(KWSegmentedHeaderView&, int64_t index, int64_t from) override {
    selected.emplace_back(index, from);
  }
  void segmentedHeaderViewDidUpdateSelectedIndex(KWSegmentedHeaderView&, int64_t index) override {
    updated.push_back(index);
  }
};

class KWSegmentedTest : public testing::PopupTest {
 protected:
  // Lays the header out at once, since the tests read frames and a selection can only scroll once
  // the content size is known.
  std::shared_ptr<KWSegmentedHeaderView> header(std::vector<std::string> titles) {
    auto h = KWSegmentedHeaderView::create(titles);
    h->setFrame({0, 0, 375, 33});
    root->view()->addSubview(h);
    h->layoutIfNeeded();
    return h;
  }
};

TEST_F(KWSegmentedTest, BarAndTitleColoursByTitleCount) {
  auto one = header({"Only"});
  EXPECT_TRUE(one->selectedBar()->isHidden());
  EXPECT_EQ(one->buttons()[0]->titleColor(ControlStateNormal),
            KWTheme::navigationBarTitleTextAttributes().foregroundColor.value());

  auto two = header({"A", "B"});
  // The index is 0 from the start, but no button is marked as selected until it is set.
  two->setSelectedIndex(0);
  EXPECT_FALSE(two->selectedBar()->isHidden());
  EXPECT_TRUE(two->buttons()[0]->isSelected());
  EXPECT_EQ(two->buttons()[0]->titleColor(ControlStateSelected), Color::fromRGBHex(0xeb3737));
  EXPECT_EQ(two->buttons()[1]->titleColor(ControlStateNormal),
            currentAppTheme()->common()->primaryTextColor());
  const Rect bar = two->selectedBar()->frame();
  const double titleWidth = two->buttons()[0]->titleLabel()->sizeThatFits({0, 0}).width;
  EXPECT_DOUBLE_EQ(bar.width(), titleWidth);
  // Two titles are 187.5 wide each, so the first one's middle is at 93.75.
  EXPECT_DOUBLE_EQ(bar.midX(), 375 / 4.0);
  EXPECT_DOUBLE_EQ(bar.y(), 33 - 3);
  EXPECT_DOUBLE_EQ(bar.height(), 2);
  EXPECT_EQ(two->bottomSeparator()->frame(), (Rect{0, 33 - KWTheme::pixel(), 375, KWTheme::pixel()}));
}

// Covers both sides of the minimum width: three titles share 375 as 125 each, while five would get
// 75 and are held at 375 / 3.5, about 107.1, giving a strip of about 535.7.
TEST_F(KWSegmentedTest, WidthsAndScrollingOfLongStrips) {
  auto three = header({"A", "B", "C"});
  EXPECT_DOUBLE_EQ(three->buttons()[2]->frame().x(), 250);
  EXPECT_DOUBLE_EQ(three->buttons()[2]->frame().width(), 125);
  EXPECT_FALSE(three->needsScrollContentOffset());

  auto five = header({"A", "B", "C", "D", "E"});
  const double b = 375 / 3.5;
  EXPECT_DOUBLE_EQ(five->minButtonWidth(), b);
  EXPECT_DOUBLE_EQ(five->buttons()[4]->frame().width(), b);
  EXPECT_DOUBLE_EQ(five->scrollView()->contentSize().width, 5 * b);
  EXPECT_TRUE(five->needsScrollContentOffset());
  // Five titles leave room for 1.5 titles of scrolling: the fourth stops at the end.
  five->setSelectedIndex(3);
  // Index 3 asks for 3 / 5 * 535.7 - 107.1 = 214.3, but the strip can scroll only 535.7 - 375 =
  // 160.7.
  EXPECT_NEAR(five->scrollView()->contentOffset().x, 5 * b - 375, 1e-9);
  // Seven titles make a strip of 750 that can scroll by 375, so the same index reaches its wanted
  // offset of 214.3 without being cut.
  auto seven = header({"A", "B", "C", "D", "E", "F", "G"});
  seven->setSelectedIndex(3);
  // The title before the selected one starts at the left edge.
  EXPECT_NEAR(seven->scrollView()->contentOffset().x, seven->buttons()[2]->frame().x(), 1e-9);
  // The last title asks for 321.4 and ends at the same limit as the fourth.
  five->setSelectedIndex(4);
  EXPECT_NEAR(five->scrollView()->contentOffset().x, 5 * b - 375, 1e-9);
  // The first title has none before it to keep in view, so the strip goes back to its very start.
  five->setSelectedIndex(0);
  EXPECT_DOUBLE_EQ(five->scrollView()->contentOffset().x, 0);

  // Beyond the last title: nothing selected, the bar under the first title.
  five->setSelectedIndex(9);
  for (const auto& button : five->buttons()) EXPECT_FALSE(button->isSelected());
  EXPECT_DOUBLE_EQ(five->selectedBar()->frame().midX(), b / 2);
}

// Guards the divisions by the number of titles: the button width is 0 for an empty header, which
// also rules out scrolling, and the layout leaves the bar's frame alone. The animated path is
// taken with an index that has no button.
TEST_F(KWSegmentedTest, NoTitlesLaysOutWithoutNumbersGoingBad) {
  auto none = header({});
  none->setSelectedIndex(2, true);
  settle();
  EXPECT_DOUBLE_EQ(none->scrollView()->contentSize().width, 0);
  EXPECT_FALSE(std::isnan(none->selectedBar()->frame().x()));
  EXPECT_FALSE(none->needsScrollContentOffset());
}

TEST_F(KWSegmentedTest, DotsShowForCountsAndStayInsideTheButton) {
  auto h = header({"Alpha", "Beta"});
  h->updateHeaderView(1, 0);
  EXPECT_TRUE(h->buttons()[1]->badgeView()->isHidden());
  h->updateHeaderView(1, 7);
  EXPECT_FALSE(h->buttons()[1]->badgeView()->isHidden());
  h->updateHeaderView(5, 7);  // no such title
  h->updateHeaderView(1, 0);
  EXPECT_TRUE(h->buttons()[1]->badgeView()->isHidden());

  // A dot that would stick out by less than half its width: the title moves
  // left until the dot ends at the right edge.
  auto button = KWSegmentedHeaderButton::create({});
  button->setTitle("Threads", ControlStateNormal);
  const double title = button->titleLabel()->sizeThatFits({0, 0}).width;
  // A button 16 wider than its title leaves 8 on each side, so the dot sticks out by its width
  // less 8. The title is shifted, not narrowed, for a dot between 8 and 16 wide.
  button->setFrame({0, 0, title + 16, 33});
  button->setBadgeCount(1);
  button->layoutIfNeeded();
  const Rect dot = button->badgeView()->frame();
  EXPECT_DOUBLE_EQ(dot.maxX(), title + 16);
  EXPECT_DOUBLE_EQ(dot.maxY(), 33 / 2.0);
  // The dot stays attached to the title's right edge after the shift.
  EXPECT_DOUBLE_EQ(dot.x(), button->titleLabel()->frame().maxX());
}

// One tap must give exactly one call of each kind, with 0 as the previous index since nothing was
// selected before.
TEST_F(KWSegmentedTest, TapSelectsAndTellsTheDelegate) {
  auto h = header({"A", "B", "C"});
  auto taps = std::make_shared<Taps>();
  h->setDelegate(taps);
  ASSERT_TRUE(driver->tapText("C"));
  settle();
  EXPECT_EQ(taps->selected, (std::vector<std::pair<int64_t, int64_t>>{{2, 0}}));
  EXPECT_EQ(taps->updated, std::vector<int64_t>{2});
  EXPECT_EQ(h->selectedIndex(), 2);
  // Title 2 of three starts at 250 and is 125 wide, so its middle is 62.5 further on.
  EXPECT_DOUBLE_EQ(h->selectedBar()->frame().midX(), 250 + 62.5);
}

// --- The paged container ---------------------------------------------------------

class KWSegmentedControllerTest : public KWSegmentedTest {
 protected:
  // The screen enters the window without pages, so every test also covers a page list that is
  // supplied later.
  void SetUp() override {
    KWSegmentedTest::SetUp();
    screen = KWViewController::make<KWSegmentedViewController>();
    window->setRootViewController(screen);
    settle();
  }
  void TearDown() override {
    // Drops the test's reference to the screen before the base fixture is torn down.
    screen.reset();
    KWSegmentedTest::TearDown();
  }
  // Plain controllers with nothing but a title. The title is set before the pages are handed over
  // because the header copies it once, when it is built.
  std::vector<std::shared_ptr<platform::ui::ViewController>> pages(std::vector<std::string> titles) {
    std::vector<std::shared_ptr<platform::ui::ViewController>> out;
    for (auto& t : titles) {
      auto page = std::make_shared<platform::ui::ViewController>();
      page->setTitle(t);
      out.push_back(page);
    }
    return out;
  }
  std::shared_ptr<KWSegmentedViewController> screen;
};

// The second page has an empty title on purpose: it still gets a button, and with two buttons the
// bar shows.
TEST_F(KWSegmentedControllerTest, TapScrollsToThePageOverPointThreeSeconds) {
  screen->setSegmentVCs(pages({"First", ""}));
  settle();
  const auto& header = screen->headerView();
  ASSERT_EQ(header->buttons().size(), 2u);
  EXPECT_EQ(header->buttons()[1]->title(ControlStateNormal).value_or("?"), "");
  EXPECT_FALSE(header->selectedBar()->isHidden());
  EXPECT_DOUBLE_EQ(header->frame().height(), 33);
  const Rect content = screen->contentContainer()->frame();
  EXPECT_DOUBLE_EQ(content.minY(), header->frame().maxY());
  // The content reaches down to the bottom of the 667-high screen.
  EXPECT_DOUBLE_EQ(content.maxY(), 667);
  EXPECT_DOUBLE_EQ(screen->segmentVCs()[1]->view()->frame().x(), 375);

  // Each button is 187.5 wide, so 90, 16 is close to the middle of the second one. The point is
  // converted because the driver taps in window coordinates.
  driver->tap(header->buttons()[1]->convertPoint({90, 16}, nullptr));
  advance(std::chrono::milliseconds(150));
  runUntilIdle();
  // The header's selection changes with the tap, before the content has arrived.
  EXPECT_EQ(screen->selectedIndex(), 1);
  // Half way through the 0.3 s scroll the page shows part way.
  auto shown = screen->contentContainer()->layer()->presentationValue("bounds");
  // While an animation runs the model value already holds the end position, so the test reads the
  // presentation value. The x of a scroll view's bounds is its content offset.
  ASSERT_TRUE(shown);
  const double x = std::get<Rect>(*shown).x();
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 375);
  settle();
  EXPECT_DOUBLE_EQ(screen->contentContainer()->contentOffset().x, 375);
}

TEST_F(KWSegmentedControllerTest, SwipeSelectsTheNextPageOrStays) {
  screen->setSegmentVCs(pages({"One", "Two", "Three"}));
  settle();
  // Drags 260 of the 375 to the left, past the middle, so page 1 is the nearest: (260 + 187.5) /
  // 375 = 1.19.
  driver->drag({300, 400}, {40, 400}, 0.2);
  settle();
  EXPECT_EQ(screen->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(screen->contentContainer()->contentOffset().x, 375);
  // Titles are 125 wide here; the middle of the second is at 1.5 * 125 = 187.5.
  EXPECT_DOUBLE_EQ(screen->headerView()->selectedBar()->frame().midX(), 375 / 3.0 * 1.5);

  // A slow drag of 40 takes the offset to about 415, and (415 + 187.5) / 375 = 1.6 still gives
  // page 1. The content must return to 375.
  driver->drag({200, 400}, {160, 400}, 1.0);
  settle();
  EXPECT_EQ(screen->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(screen->contentContainer()->contentOffset().x, 375);
}

TEST_F(KWSegmentedControllerTest, OutOfRangeIndexesAndEarlyDefaultChangeNothing) {
  // There are no pages yet, so the index is stored but nothing is selected, and setting the pages
  // afterwards starts at page 0.
  screen->setDefaultSegment(1);
  EXPECT_EQ(screen->defaultSegment(), 1);
  screen->setSegmentVCs(pages({"One", "Two"}));
  settle();
  EXPECT_EQ(screen->selectedIndex(), 0);
  // With two pages, -1 and 2 lie just outside either end of the valid range.
  screen->toggleSegment(-1);
  screen->toggleSegment(2);
  settle();
  EXPECT_EQ(screen->selectedIndex(), 0);
  EXPECT_DOUBLE_EQ(screen->contentContainer()->contentOffset().x, 0);

  // The same call as before the pages were set, but now index 1 exists and is selected at once.
  screen->setDefaultSegment(1);
  settle();
  EXPECT_EQ(screen->selectedIndex(), 1);
  // Any later layout pass keeps the page at rest.
  screen->contentContainer()->setContentOffset({100, 0});
  // An offset of 100 lies between two pages. Layout does not round it to page 0 but goes by the
  // header's index, which is still 1.
  screen->view()->setNeedsLayout();
  screen->view()->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(screen->contentContainer()->contentOffset().x, 375);

  // Replacing the pages starts again at page 0; an empty list shows no page.
  auto old = screen->segmentVCs();
  // The copied list keeps the old pages alive, so their parent can be checked after the screen has
  // let go of them.
  screen->setSegmentVCs({});
  settle();
  EXPECT_EQ(old[0]->parentViewController(), nullptr);
  EXPECT_TRUE(screen->headerView()->buttons().empty());
}

}  // namespace
}  // namespace tolvan
