// Scroll views: delegate events of a drag, the target-offset override,
// paging, animated offsets on the clock, observation and zooming.

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ScrollInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Records the delegate calls by name in one list, so a test can check their order and number with
// one comparison. The zooming question is answered but not logged.
class Events : public ScrollViewDelegate {
 public:
  std::vector<std::string> log;
  // Left empty, the target proposed by the scroll view stands; a test sets it before the drag to
  // choose where the scroll ends.
  std::optional<Point> overrideTarget;
  std::shared_ptr<View> zoomed;
  void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
  void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
    log.push_back("willEndDragging");
    // The target comes by reference, so writing to it is what hands the new resting offset back to
    // the scroll view.
    if (overrideTarget) target = *overrideTarget;
  }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    log.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { log.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { log.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { log.push_back("didEndScrollingAnimation"); }
  void scrollViewDidScrollToTop(ScrollView&) override { log.push_back("didScrollToTop"); }
  // Hands out a bare pointer; ownership stays with `zoomed`, which has to hold the view while the
  // scroll view uses it.
  View* viewForZoomingInScrollView(ScrollView&) override { return zoomed.get(); }
};

class ScrollTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 500});
    // Content of 3000 in a view 500 high gives offsets from 0 to 2500; the tests below count on
    // these numbers.
    scroll->setContentSize({320, 3000});
    events = std::make_shared<Events>();
    scroll->setDelegate(events);
    window->addSubview(scroll);
  }
  // Moves the test's clock on by 16 ms a frame and runs the pending work after each step, so that
  // an animation sees many small steps and not one jump. The default 400 frames make 6.4 seconds,
  // 30 frames make 480 ms.
  void settle(int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      advance(std::chrono::milliseconds(16));
      runUntilIdle();
    }
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<Events> events;
};

TEST_F(ScrollTest, DragDeceleratesToTheDelegatesTarget) {
  std::vector<double> seen;
  // The subscription is kept in a variable because the observer is dropped when it ends.
  auto observing = scroll->addContentOffsetObserver([&](Point p) { seen.push_back(p.y); });
  events->overrideTarget = Point{0, 1000};
  InputDriver input(window);
  // The finger moves up by 200 points only, so the offset of 1000 has to come from the
  // deceleration.
  input.drag({160, 400}, {160, 200}, 0.1, 5);
  // Has to be checked before settle(), which runs the deceleration to its end.
  EXPECT_TRUE(scroll->isDecelerating());
  settle();
  EXPECT_EQ(scroll->contentOffset().y, 1000);
  EXPECT_EQ(events->log,
            (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging(decelerate)",
                                      "willBeginDecelerating", "didEndDecelerating"}));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1000);
  // Rising order together with a last value of 1000 shows that the offset neither turned back nor
  // overshot the target on its way.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// The desktop's wheel moves the list under the pointer, the keys the largest
// list in sight (a page less a line, or a line), and neither goes past the
// content's ends.
TEST_F(ScrollTest, TheWheelAndTheKeysMoveTheListWithinItsContent) {
  // Fills the strip from 500 to 568 below the main list, so the pointer's height decides which
  // list the wheel moves. Its own range is 400 - 68 = 332, which leaves room for the 120 scrolled
  // here.
  auto small = std::make_shared<ScrollView>(Rect{0, 500, 320, 68});
  small->setContentSize({320, 400});
  window->addSubview(small);
  InputDriver input(window);
  EXPECT_TRUE(scrollWheel(input, {160, 520}, {0, 120}));
  EXPECT_EQ(small->contentOffset().y, 120);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  // A key has no pointer position, so the main list gets it for its size, although the wheel last
  // moved the small one.
  EXPECT_TRUE(pressScrollKey(input, ScrollKey::PageDown));
  EXPECT_EQ(scroll->contentOffset().y, 500 - kScrollInputLine);
  EXPECT_TRUE(pressScrollKey(input, ScrollKey::Down));
  EXPECT_TRUE(pressScrollKey(input, ScrollKey::Up));
  // Down and Up cancel out, so one page up from 500 less a line lands exactly on 0.
  EXPECT_TRUE(pressScrollKey(input, ScrollKey::PageUp));
  EXPECT_EQ(scroll->contentOffset().y, 0);
  // The list is already at its top: a key that moves nothing returns false.
  EXPECT_FALSE(pressScrollKey(input, ScrollKey::Up));
  EXPECT_TRUE(scrollWheel(input, {160, 100}, {0, 5000}));
  // The wheel's 5000 is cut to the last offset, 3000 - 500 = 2500, and the next turn down returns
  // false.
  EXPECT_EQ(scroll->contentOffset().y, 2500);
  EXPECT_FALSE(scrollWheel(input, {160, 100}, {0, 40}));
}

// Offset observers end with their subscription, also one ended by an earlier
// observer of the same change (a screen closing on a scroll).
TEST_F(ScrollTest, OffsetObserversEndWithTheirSubscriptionEvenDuringAChange) {
  std::vector<std::string> calls;
  // Declared ahead of the first observer because that lambda captures it by reference; it is
  // filled in only afterwards.
  Subscription second;
  auto first = scroll->addContentOffsetObserver([&](Point p) {
    calls.push_back("first " + std::to_string(static_cast<int>(p.y)));
    second.dispose();
  });
  second = scroll->addContentOffsetObserver([&](Point) { calls.push_back("second"); });
  scroll->setContentOffset(Point{0, 10});
  // The second observer was still subscribed when the change began, yet it must not be called once
  // the first has disposed it.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 10"}));
  first.reset();
  scroll->setContentOffset(Point{0, 20});
  EXPECT_EQ(calls, (std::vector<std::string>{"first 10"}));
}

TEST_F(ScrollTest, PagingStopsOnAPageAndBouncesBackFromTheEdge) {
  scroll->setPagingEnabled(true);
  InputDriver input(window);
  // 100 points are less than half of the 500-point page, that is 250, so the view returns to page
  // 0; the 300 points of the next drag go past it and end on 500.
  input.drag({160, 400}, {160, 300}, 0.5, 10);  // slow, less than half a page
  settle();
  EXPECT_EQ(scroll->contentOffset().y, 0);
  input.drag({160, 400}, {160, 100}, 0.5, 10);  // past half a page
  settle();
  EXPECT_EQ(scroll->contentOffset().y, 500);
  // Dragging above the top rubber-bands and comes back.
  scroll->setPagingEnabled(false);
  // The paging part left the offset at 500, from where a pull of 200 points would not reach the
  // top.
  scroll->setContentOffset({0, 0});
  input.drag({160, 100}, {160, 300}, 0.5, 10);
  settle();
  EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollTest, AnimatedOffsetScrollToTopAndZoom) {
  scroll->setContentOffset({0, 800}, true);
  // An animated change leaves the offset alone until the clock moves, so it still reads 0 here.
  EXPECT_EQ(scroll->contentOffset().y, 0);
  settle(30);
  EXPECT_EQ(scroll->contentOffset().y, 800);
  scroll->scrollToTop();
  settle(30);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  // Scrolling to the top reports its own event in place of a second didEndScrollingAnimation.
  EXPECT_EQ(events->log, (std::vector<std::string>{"didEndScrollingAnimation", "didScrollToTop"}));

  events->zoomed = std::make_shared<View>(Rect{0, 0, 320, 500});
  scroll->addSubview(events->zoomed);
  // Content as large as the view at scale 1 makes the zoomed sizes easy to follow: at scale 3 it
  // is 960 by 1500.
  scroll->setContentSize({320, 500});
  scroll->setMinimumZoomScale(1);
  scroll->setMaximumZoomScale(3);
  // Above the maximum on purpose; the scale has to stop at 3.
  scroll->setZoomScale(5);
  EXPECT_EQ(scroll->zoomScale(), 3);
  EXPECT_EQ(scroll->contentSize(), (Size{960, 1500}));
  // A rect of 160 by 250 fills the 320 by 500 view at scale 2 in both directions, and its origin
  // at 0, 0 keeps the offset there. Without animation the result can be checked at once.
  scroll->zoomToRect({0, 0, 160, 250}, false);
  EXPECT_EQ(scroll->zoomScale(), 2);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

}  // namespace
}  // namespace platform::ui
