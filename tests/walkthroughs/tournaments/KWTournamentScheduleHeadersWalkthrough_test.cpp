// The tournaments' schedule as a person reads it in `make run`: on the
// portal's Tournaments tab, dragged through the days both ways, what shows
// of every day header lies below the schedule's tab strip (the Schedule and
// Teams titles) and is what a finger on it touches; the header of the day
// the rows scroll under stays pinned just under the strip, never under it.
// Pictures of the list at each end go to the UI gallery.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

constexpr const char* kScheduleHeadersTabID = "portal.tab.tournament";

class KWTournamentScheduleHeadersWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    launchAsMakeRun();
  }
  // Views of the window in sight whose class is `name`, front-most first.
  std::vector<platform::ui::View*> shownOfClass(const std::string& name) {
    std::vector<platform::ui::View*> found;
    auto d = roads_.driver();
    collect(window().get(), name, d, found);
    return found;
  }
  static void collect(platform::ui::View* view, const std::string& name, platform::ui::InputDriver& d,
                      std::vector<platform::ui::View*>& found) {
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) collect(it->get(), name, d, found);
    if (view->className() == name && !d.visibleRect(*view).isNull()) found.push_back(view);
  }
  static bool within(const platform::ui::View* view, const platform::ui::View& ancestor) {
    for (auto* v = view; v; v = v->superview())
      if (v == &ancestor) return true;
    return false;
  }
  // Each day header in sight: what shows of it lies below the tab strip
  // (a header the next day pushes up slides out of sight at the strip,
  // never under it) and is what a touch there reaches; once the list has
  // scrolled past its first day, the header of the day at the top is pinned
  // right under the strip.
  void expectHeadersClearOfTheStrip(const std::string& when) {
    roads_.settle();
    auto d = roads_.driver();
    auto strips = shownOfClass("KWSegmentedHeaderView");
    ASSERT_FALSE(strips.empty()) << when << ": no tab strip over the schedule";
    const auto strip = d.visibleRect(*strips.front());
    const auto headers = shownOfClass("KWTournamentDateSectionHeaderView");
    ASSERT_FALSE(headers.empty()) << when << ": no day header in sight";
    double topMost = 1e9;
    for (auto* header : headers) {
      const auto seen = d.visibleRect(*header);
      topMost = std::min(topMost, seen.minY());
      EXPECT_GE(seen.minY(), strip.maxY() - 0.5) << when << ": a day header shows at y " << seen.minY()
                                                 << ", under the strip ending at " << strip.maxY();
      auto* touched = window()->hitTest(seen.center());
      EXPECT_TRUE(within(touched, *header)) << when << ": a touch on the day header at y " << seen.center().y
                                            << " reaches " << (touched ? touched->className() : "nothing");
    }
    auto* table = enclosingTable(*headers.front());
    ASSERT_TRUE(table) << when << ": a day header outside a list";
    if (table->contentOffset().y > table->rectForHeaderInSection(0).minY())
      EXPECT_NEAR(topMost, strip.maxY(), 0.5) << when << ": no day header pinned under the strip";
  }
  static platform::ui::TableView* enclosingTable(platform::ui::View& view) {
    for (auto* v = view.superview(); v; v = v->superview())
      if (auto* table = dynamic_cast<platform::ui::TableView*>(v)) return table;
    return nullptr;
  }
  void dragSchedule(bool towardsLater) {
    const auto area = window()->bounds();
    const platform::ui::Point low{area.midX(), area.maxY() * 0.75}, high{area.midX(), area.maxY() * 0.35};
    roads_.driver().drag(towardsLater ? low : high, towardsLater ? high : low, 0.6, 12);
    advance(std::chrono::seconds(2));  // any deceleration
    roads_.settle();
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWTournamentScheduleHeadersWalkthroughTest, DayHeadersStayBelowTheTabStripBothWays) {
  ASSERT_TRUE(roads_.openPortalTab(kScheduleHeadersTabID));
  // The app's clock keeps pace with real time while the schedule comes.
  ASSERT_TRUE(runWithTimeUntil([&] {
    roads_.settle();
    return !shownOfClass("KWTournamentDateSectionHeaderView").empty();
  })) << "the schedule never showed a day on "
      << roads_.where();
  expectHeadersClearOfTheStrip("at rest around today");
  for (int drag = 0; drag < 3; ++drag) {
    dragSchedule(true);
    expectHeadersClearOfTheStrip("dragged towards later days " + std::to_string(drag + 1) + " times");
  }
  picture("walkthrough_tournament_schedule_headers_later");
  for (int drag = 0; drag < 6; ++drag) {
    dragSchedule(false);
    expectHeadersClearOfTheStrip("dragged back towards earlier days " + std::to_string(drag + 1) + " times");
  }
  picture("walkthrough_tournament_schedule_headers_earlier");
}

}  // namespace
}  // namespace tolvan
