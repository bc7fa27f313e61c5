// Touch delivery and gesture recognition through the window's dispatcher,
// driven by the input driver on the manual clock.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Control.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

using State = GestureRecognizer::State;

// Records the touches a view receives, in order. The overrides do not call the base class, so a
// touch that reaches this view is not passed on to its superview.
class TouchLog : public View {
 public:
  using View::View;
  std::vector<std::string> events;
  void touchesBegan(const TouchSet&, const Event&) override { events.push_back("began"); }
  void touchesMoved(const TouchSet&, const Event&) override { events.push_back("moved"); }
  void touchesEnded(const TouchSet&, const Event&) override { events.push_back("ended"); }
  void touchesCancelled(const TouchSet&, const Event&) override { events.push_back("cancelled"); }
};

// A delegate with switchable answers. It counts the should-begin questions, so a test can tell a
// refusal from never having been asked.
class Delegate : public GestureRecognizerDelegate {
 public:
  bool allowBegin = true;
  bool allowTouch = true;
  bool simultaneous = false;
  int shouldBeginCalls = 0;
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override {
    ++shouldBeginCalls;
    return allowBegin;
  }
  bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) override { return allowTouch; }
  bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return simultaneous; }
};

// An outer view fills the window and an inner one covers 100 to 200 on both axes. A touch at (150,
// 150) therefore hits inner, while (10, 10) hits outer alone. Outer starts at the window's origin,
// so its coordinates equal window coordinates.
class GestureTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    outer = std::make_shared<TouchLog>(Rect{0, 0, 320, 480});
    inner = std::make_shared<TouchLog>(Rect{100, 100, 100, 100});
    window->addSubview(outer);
    outer->addSubview(inner);
    driver = std::make_unique<InputDriver>(window);
  }

  template <class R>
  std::shared_ptr<R> add(View& v, std::vector<State>* log) {
    // The action keeps the raw log pointer, so the log must outlive every gesture that is driven
    // through the recognizer.
    auto r = std::make_shared<R>();
    r->addAction([log](GestureRecognizer& g) { log->push_back(g.state()); });
    v.addGestureRecognizer(r);
    return r;
  }

  std::shared_ptr<Window> window;
  std::shared_ptr<TouchLog> outer, inner;
  std::unique_ptr<InputDriver> driver;
};

TEST_F(GestureTest, RawTouchesGoToTheHitViewAndUpTheChain) {
  driver->tap({150, 150});
  EXPECT_EQ(inner->events, (std::vector<std::string>{"began", "ended"}));
  EXPECT_TRUE(outer->events.empty());  // inner handled them itself
  // Two steps give two "moved" events.
  driver->drag({10, 10}, {50, 10}, 0.2, 2);
  EXPECT_EQ(outer->events, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
}

TEST_F(GestureTest, TapRoutesToTheRecognizerOfTheTouchedViewAndCancelsViewTouches) {
  std::vector<State> innerLog, outerLog;
  auto innerTap = add<TapGestureRecognizer>(*inner, &innerLog);
  auto outerTap = add<TapGestureRecognizer>(*outer, &outerLog);
  Point where;
  // The tap at (150, 160) less inner's origin (100, 100) gives the (50, 60) expected below.
  innerTap->addAction([&](GestureRecognizer& g) { where = g.locationInView(inner.get()); });
  driver->tap({150, 160});
  EXPECT_EQ(innerLog, (std::vector<State>{State::Ended}));
  EXPECT_TRUE(outerLog.empty());  // only one of two taps wins
  EXPECT_EQ(where, (Point{50, 60}));
  // The view has already seen the touch begin when the tap is recognized. As cancelsTouchesInView
  // is on by default, it then gets "cancelled" in place of "ended".
  EXPECT_EQ(inner->events, (std::vector<std::string>{"began", "cancelled"}));
  driver->tap({10, 10});
  EXPECT_EQ(outerLog, (std::vector<State>{State::Ended}));
  EXPECT_EQ(innerLog.size(), 1u);

  // Recognizers reset between sequences: a second tap works too.
  driver->tap({150, 160});
  EXPECT_EQ(innerLog.size(), 2u);
  // A moving finger is no tap.
  driver->drag({150, 150}, {190, 150});
  EXPECT_EQ(innerLog.size(), 2u);
}

// Covers the two vetoes of a delegate: refusing to begin happens after the touches were tracked,
// refusing the touch happens before.
TEST_F(GestureTest, ShouldBeginAndShouldReceiveTouch) {
  std::vector<State> innerLog, outerLog;
  auto innerTap = add<TapGestureRecognizer>(*inner, &innerLog);
  add<TapGestureRecognizer>(*outer, &outerLog);
  // The recognizer holds its delegate weakly, so this local pointer is what keeps it alive.
  auto delegate = std::make_shared<Delegate>();
  innerTap->setDelegate(delegate);
  delegate->allowBegin = false;
  driver->tap({150, 150});
  EXPECT_TRUE(innerLog.empty());
  EXPECT_EQ(delegate->shouldBeginCalls, 1);
  EXPECT_EQ(outerLog, (std::vector<State>{State::Ended}));  // the outer tap gets its turn

  delegate->allowBegin = true;
  delegate->allowTouch = false;
  driver->tap({150, 150});
  EXPECT_TRUE(innerLog.empty());
  EXPECT_EQ(outerLog.size(), 2u);
  EXPECT_EQ(delegate->shouldBeginCalls, 1);  // never asked: it saw no touch
}

TEST_F(GestureTest, RequireToFailWaitsForTheDoubleTapToFail) {
  std::vector<State> single, dbl;
  auto singleTap = add<TapGestureRecognizer>(*inner, &single);
  auto doubleTap = add<TapGestureRecognizer>(*inner, &dbl);
  doubleTap->setNumberOfTapsRequired(2);
  // From here on, a single tap is held back as long as a second one could still follow.
  singleTap->requireGestureRecognizerToFail(doubleTap);

  driver->tap({150, 150});
  EXPECT_TRUE(single.empty());  // waiting for the double tap to give up
  // The clock is manual: without this step the double tap would never run out of time and the
  // single tap would stay deferred.
  advance(std::chrono::milliseconds(400));
  runUntilIdle();
  EXPECT_EQ(single, (std::vector<State>{State::Ended}));
  EXPECT_TRUE(dbl.empty());

  driver->tap({150, 150}, 2);
  EXPECT_EQ(dbl, (std::vector<State>{State::Ended}));
  // Gives a wrongly deferred single tap time to fire before the count is checked.
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(single.size(), 1u);  // the double tap won, the single tap failed
}

TEST_F(GestureTest, TouchCountsAndTapsRequired) {
  std::vector<State> log;
  auto twoFinger = add<TapGestureRecognizer>(*outer, &log);
  twoFinger->setNumberOfTouchesRequired(2);
  driver->tap({10, 10});
  // Rules out a late recognition as well as an immediate one.
  advance(std::chrono::seconds(1));
  EXPECT_TRUE(log.empty());
  // Both fingers go down in one call and up in one call, with ids 1 and 2 telling them apart.
  window->fingersDown({{1, {10, 10}}, {2, {40, 10}}});
  window->fingersUp({{1, {10, 10}}, {2, {40, 10}}});
  EXPECT_EQ(log, (std::vector<State>{State::Ended}));
}

// Runs the continuous and directional recognizers one after another. Each one on outer is removed
// before the next is added, so they do not compete; the long press stays on inner, which the later
// gestures do not touch.
TEST_F(GestureTest, LongPressPanSwipeEdgePanAndPinch) {
  std::vector<State> press;
  add<LongPressGestureRecognizer>(*inner, &press);
  driver->longPress({150, 150}, 0.3);
  EXPECT_TRUE(press.empty());  // too short
  driver->longPress({150, 150}, 0.8);
  // No Changed in between, because the finger rests.
  EXPECT_EQ(press, (std::vector<State>{State::Began, State::Ended}));

  std::vector<State> pan;
  auto panner = add<PanGestureRecognizer>(*outer, &pan);
  Point translation;
  panner->addAction([&](GestureRecognizer&) { translation = panner->translationInView(outer.get()); });
  driver->drag({10, 300}, {90, 340}, 0.4, 4);
  // An assertion that ends the test, since front() and back() below need a log with entries.
  ASSERT_GE(pan.size(), 3u);
  EXPECT_EQ(pan.front(), State::Began);
  EXPECT_EQ(pan.back(), State::Ended);
  // Measured from where the finger went down: 90 - 10 = 80 and 340 - 300 = 40. The distance
  // covered before the pan was recognized is not lost.
  EXPECT_EQ(translation, (Point{80, 40}));
  outer->removeGestureRecognizer(panner.get());

  std::vector<State> swipe;
  auto swiper = add<SwipeGestureRecognizer>(*outer, &swipe);
  swiper->setDirection(SwipeDirectionLeft);
  // 100 points in 0.2 seconds is 500 points per second. The slow drag below covers the same way in
  // 2 seconds, only 50 per second, and must not count.
  driver->drag({300, 300}, {200, 300}, 0.2, 4);
  EXPECT_EQ(swipe, (std::vector<State>{State::Ended}));
  driver->drag({100, 300}, {200, 300}, 0.2, 4);  // the wrong way
  EXPECT_EQ(swipe.size(), 1u);
  driver->drag({300, 300}, {200, 300}, 2.0, 4);  // too slow
  EXPECT_EQ(swipe.size(), 1u);
  outer->removeGestureRecognizer(swiper.get());

  std::vector<State> edge;
  auto edgePan = add<ScreenEdgePanGestureRecognizer>(*outer, &edge);
  edgePan->setEdges(RectEdgeLeft);
  // Starts 100 points in from the left edge; the next drag starts at 5 and is accepted.
  driver->drag({100, 300}, {200, 300});
  EXPECT_TRUE(edge.empty());  // not from the edge
  driver->drag({5, 300}, {150, 300});
  EXPECT_EQ(edge.front(), State::Began);
  EXPECT_EQ(edge.back(), State::Ended);
  outer->removeGestureRecognizer(edgePan.get());

  std::vector<State> pinchLog;
  auto pinch = add<PinchGestureRecognizer>(*outer, &pinchLog);
  double scale = 0;
  pinch->addAction([&](GestureRecognizer&) { scale = pinch->scale(); });
  driver->pinch({160, 350}, 50, 100);
  EXPECT_EQ(pinchLog.front(), State::Began);
  EXPECT_EQ(pinchLog.back(), State::Ended);
  // The finger distance goes from 50 to 100, so the last reported scale is 100 / 50 = 2.
  EXPECT_DOUBLE_EQ(scale, 2.0);
}

// Two pans on nested views see the same finger. By default one wins.
TEST_F(GestureTest, SimultaneousRecognitionIsOptIn) {
  std::vector<State> a, b;
  auto panA = add<PanGestureRecognizer>(*inner, &a);
  auto panB = add<PanGestureRecognizer>(*outer, &b);
  driver->drag({150, 150}, {190, 190});
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(b.empty());  // the inner pan won alone
  auto delegate = std::make_shared<Delegate>();
  delegate->simultaneous = true;
  // Only the outer pan has a delegate, which shows that consent from one side is enough.
  panB->setDelegate(delegate);
  // The other log is still empty at this point, so only this one needs clearing.
  a.clear();
  driver->drag({150, 150}, {190, 190});
  EXPECT_FALSE(a.empty());
  EXPECT_FALSE(b.empty());
}

// The point (50, 30) lies inside the button, which spans 10 to 90 by 10 to 50, and also inside
// outer with its tap recognizer. Exactly one of the two may react.
TEST_F(GestureTest, TapsOnAControlBelongToTheControl) {
  auto button = std::make_shared<Control>(Rect{10, 10, 80, 40});
  outer->addSubview(button);
  int upInside = 0;
  auto tapped = button->addAction(ControlEventTouchUpInside, [&](Control&) { ++upInside; });
  std::vector<State> log;
  add<TapGestureRecognizer>(*outer, &log);
  driver->tap({50, 30});
  EXPECT_EQ(upInside, 1);
  EXPECT_TRUE(log.empty());
  button->setEnabled(false);  // a disabled control lets the tap through
  driver->tap({50, 30});
  // Still 1 from the first tap: the disabled button did not fire, and the recognizer on outer took
  // the second tap.
  EXPECT_EQ(upInside, 1);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace platform::ui
