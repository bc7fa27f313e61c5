// The script-UI wheel on a 300-point square in a 375 × 667 window, with its
// layer animations run by the manual clock: the slow-down's angles and
// durations (a table), the three phases and their stop callbacks, immediate
// stops and stops off the board, the tooltip's timings, the count-down
// overlay's texts and binding, and the spin button's disc.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "luckydraw/views/scriptui/KWRCTSpinnerBoardView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerButton.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerCountdownView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerSliceView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerTooltip.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
// One full turn in radians. Slice k of n comes to rest at this less k/n of it, so slice 3 of 6
// rests at π.
constexpr double kWheelTwoPi = 2 * std::numbers::pi;

// Names carry the index, so a test can tell from "Prize 2" which slice was tapped. Colours
// alternate by parity, and n = 0 gives an empty board.
std::vector<KWRCTSpinnerSlice> wheelSlices(size_t n) {
  std::vector<KWRCTSpinnerSlice> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back(
        {std::nullopt,
         i % 2 ? platform::ui::Color::fromRGBHex(0xffd23f) : platform::ui::Color::fromRGBHex(0xeb3737),
         "Prize " + std::to_string(i)});
  return out;
}

class KWRCTSpinnerViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  // Drops the fixture's own references first, then runs what is still queued while the base
  // fixture is still up.
  void TearDown() override {
    wheel_.reset();
    window_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // May be called again within a test: the old wheel leaves the window first, so taps and layout
  // meet the new one. Layout is forced here because the tests read slice and icon frames straight
  // away. The frame puts the wheel's centre at (187.5, 250), the point the tests tap for the
  // button.
  void makeWheel(size_t n) {
    if (wheel_) wheel_->removeFromSuperview();
    wheel_ = KWRCTSpinnerView::initWithFrame({37.5, 100, 300, 300});
    wheel_->setSlices(wheelSlices(n));
    window_->addSubview(wheel_);
    window_->layoutIfNeeded();
    stops_ = 0;
    // Assigning stopSub_ replaces the subscription to the previous wheel, so with stops_ set to
    // zero the count belongs to this wheel alone.
    stopSub_ = wheel_->didStopSpinning().subscribeNext([this](const auto&) { ++stops_; });
  }
  // Gives null both when the key has no animation and when the animation is of another type, so
  // callers check the result before reading it.
  std::shared_ptr<const platform::ui::BasicAnimation> animation(const char* key) {
    return std::dynamic_pointer_cast<const platform::ui::BasicAnimation>(
        wheel_->boardView()->layer()->animationForKey(key));
  }
  // Recovers the rotation from the board's matrix. atan2 answers between -π and π, so negative
  // angles are lifted by a turn: slice 2 of 6 rests at 4π/3, which atan2 gives as -2π/3. A rest at
  // 2π reads as about 0 here, so tests of slice zero look at startingAngle instead.
  double boardAngle() const {
    const auto& t = wheel_->boardView()->transform();
    double a = std::atan2(t.b, t.a);
    return a < 0 ? a + kWheelTwoPi : a;
  }
  // Converts through the slice, so the slice's own rotation is counted in the point to tap.
  platform::ui::Point iconCentreInWindow(size_t i) {
    const auto& slice = wheel_->sliceViews()[i];
    return slice->convertPoint(slice->iconView()->frame().center(), window_.get());
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWRCTSpinnerView> wheel_;
  rx::Subscription stopSub_;
  // Stop callbacks since the last makeWheel.
  int stops_ = 0;
};

// The target is 6π - 2πk/n and the duration k/n + 2 seconds, with slice zero counted as k = n: 4π
// in 3 s. For n = 8, k = 4 that makes 5π in 2.5 s. The rest angle is 2π - 2πk/n, so slice zero
// rests at 2π, not 0.
TEST_F(KWRCTSpinnerViewTest, TheSlowDownsAnglesAndDurations) {
  struct Case {
    size_t n;
    uint64_t k;
    double to, duration, rest;
  };
  const double pi = std::numbers::pi;
  for (const Case c : {Case{6, 0, 4 * pi, 3, 2 * pi},
                       Case{6, 1, 4 * pi + 2 * pi - 2 * pi / 6, 1.0 / 6 + 2, 2 * pi - 2 * pi / 6},
                       Case{6, 5, 4 * pi + 2 * pi - 10 * pi / 6, 5.0 / 6 + 2, 2 * pi - 10 * pi / 6},
                       Case{8, 4, 4 * pi + pi, 2.5, pi}, Case{1, 0, 4 * pi, 3, 2 * pi}}) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k);
    makeWheel(c.n);
    EXPECT_DOUBLE_EQ(wheel_->angleForIndex(c.k), c.rest);
    wheel_->startSpinning();
    // Ordered before the clock moves, so the slow-down begins at the first moment it may.
    wheel_->stopSpinningAtIndex(c.k, false);
    advance(1670ms);  // acceleration and one whole constant turn
    auto slow = animation(KWRCTSpinnerView::kDecelerateKey);
    ASSERT_TRUE(slow);
    EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinDecelerating);
    EXPECT_NEAR(std::get<double>(*slow->toValue), c.to, 1e-9);
    EXPECT_NEAR(slow->duration(), c.duration, 1e-9);
    EXPECT_EQ(slow->timingFunction(), platform::ui::TimingFunction::EaseOut);
    // The cast drops the fraction of a millisecond (2166.7 becomes 2166); the extra 20 ms makes up
    // for it.
    advance(std::chrono::milliseconds(int(c.duration * 1000) + 20));
    EXPECT_EQ(stops_, 1);
    EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinIdle);
    // The whole turns are taken off the target once the wheel rests: 5π becomes π, and 4π becomes
    // 2π.
    EXPECT_NEAR(wheel_->startingAngle(), c.rest, 1e-9);
    EXPECT_TRUE(wheel_->boardView()->layer()->animationKeys().empty());
  }
}

TEST_F(KWRCTSpinnerViewTest, ASpinRunsItsThreePhasesAndEndsOnceWithTheButtonBack) {
  makeWheel(6);
  platform::ui::InputDriver driver(window_);
  int taps = 0;
  // The wheel reports the tap and the subscriber starts the spin, so without this handler the tap
  // would not reach startSpinning here.
  auto tapSub = wheel_->didTapSpin().subscribeNext([&](const auto& w) {
    ++taps;
    w->startSpinning();
  });
  driver.tap({187.5, 250});  // the disc of the button on the wheel's centre
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(wheel_->spinButton()->isEnabled());
  EXPECT_EQ(wheel_->state(), KWRCTSpinnerView::StateSpinning);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinAccelerating);
  ASSERT_TRUE(animation(KWRCTSpinnerView::kAccelerateKey));
  EXPECT_EQ(animation(KWRCTSpinnerView::kAccelerateKey)->timingFunction(),
            platform::ui::TimingFunction::EaseIn);
  // startSpinning while spinning changes nothing.
  wheel_->startSpinning();
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinAccelerating);
  // A stop ordered during the acceleration still waits for a whole constant turn.
  wheel_->stopSpinningAtIndex(3, false);
  advance(1100ms);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinConstant);
  advance(500ms);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinConstant);
  advance(100ms);  // 1.7 s
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinDecelerating);
  // 4.1 s in all, just short of the end at 4.17 s, so a stop reported early would show.
  advance(2400ms);
  EXPECT_EQ(stops_, 0);
  advance(200ms);  // 1.67 + 3/6 + 2 has passed
  EXPECT_EQ(stops_, 1);
  EXPECT_TRUE(wheel_->spinButton()->isEnabled());
  EXPECT_NEAR(boardAngle(), kWheelTwoPi - kWheelTwoPi * 3 / 6, 1e-9);
  EXPECT_EQ(wheel_->state(), KWRCTSpinnerView::StateSpinning);  // until the view model moves it on
  // Time enough for a second callback to show itself, were one still pending.
  advance(5s);
  EXPECT_EQ(stops_, 1);
}

TEST_F(KWRCTSpinnerViewTest, WithoutAStopTheWheelTurnsOnAtConstantSpeed) {
  makeWheel(6);
  wheel_->startSpinning();
  advance(6s);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinConstant);
  wheel_->stopSpinningAtIndex(2, false);
  // Long enough for the turn under way to end, and well short of the slow-down's own 2/6 + 2 s, so
  // the wheel is caught in that phase.
  advance(700ms);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinDecelerating);
}

// Where animations finish at once (the app under test), a spin waiting for
// its prize stands still between turns: the main loop goes idle, and the
// stop that comes later lands the wheel once.
TEST_F(KWRCTSpinnerViewTest, AnimationsThatFinishAtOnceLeaveTheLoopIdleUntilTheStop) {
  makeWheel(6);
  // This switch is static and would carry over into later tests. It is turned back before the
  // expectations that follow the stop, and the checks in between are EXPECTs, which do not leave
  // the test early.
  platform::ui::Animation::setFinishImmediately(true);
  wheel_->startSpinning();
  // Returns only if the wheel does not chain one instant turn to the next without end.
  runUntilIdle();
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinWaiting);
  EXPECT_EQ(stops_, 0);
  wheel_->stopSpinningAtIndex(2, false);
  runUntilIdle();
  platform::ui::Animation::setFinishImmediately(false);
  EXPECT_EQ(stops_, 1);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinIdle);
}

TEST_F(KWRCTSpinnerViewTest, AnImmediateStopSnapsToTheSliceAndEndsOnce) {
  makeWheel(6);
  // Calls the tap's handler directly. Nothing subscribes to didTapSpin in this test, so the spin
  // is started by hand on the next line.
  wheel_->didTapSpinButton();
  wheel_->startSpinning();
  advance(300ms);
  wheel_->stopSpinningAtIndex(2, true);
  // The clock has not moved since the order, so the callback came from within the stop call
  // itself.
  EXPECT_EQ(stops_, 1);
  EXPECT_TRUE(wheel_->spinButton()->isEnabled());
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinIdle);
  EXPECT_NEAR(boardAngle(), kWheelTwoPi - kWheelTwoPi * 2 / 6, 1e-9);
  EXPECT_TRUE(wheel_->boardView()->layer()->animationKeys().empty());
  // An ordinary spin to slice 2 would have ended after about 4 s; the cancelled phases must not
  // report a second stop by then.
  advance(10s);
  EXPECT_EQ(stops_, 1);
  EXPECT_EQ(wheel_->spinningState(), KWRCTSpinnerView::SpinIdle);
}

TEST_F(KWRCTSpinnerViewTest, AStopOffTheBoardOrOnAnEmptyBoardEndsAtOnceAtSliceZero) {
  // With no slices, k/n has no value, so the empty board needs the same fallback as an index past
  // the end.
  for (size_t n : {size_t(6), size_t(0)}) {
    SCOPED_TRACE(n);
    makeWheel(n);
    wheel_->didTapSpinButton();
    wheel_->startSpinning();
    advance(2s);
    // Not asked to be immediate, yet the stop is expected before the clock moves again.
    wheel_->stopSpinningAtIndex(uint64_t(std::numeric_limits<int64_t>::max()), false);
    EXPECT_EQ(stops_, 1);
    EXPECT_TRUE(wheel_->spinButton()->isEnabled());
    EXPECT_EQ(wheel_->stopAtIndex(), 0u);
    EXPECT_NEAR(wheel_->startingAngle(), kWheelTwoPi, 1e-12);
    advance(10s);
    EXPECT_EQ(stops_, 1);
  }
}

TEST_F(KWRCTSpinnerViewTest, ATappedIconShowsItsNameForAboutOneAndAHalfSeconds) {
  makeWheel(6);
  platform::ui::InputDriver driver(window_);
  auto& tooltip = *wheel_->tooltip();
  EXPECT_TRUE(tooltip.isHidden());
  driver.tap(iconCentreInWindow(2));
  EXPECT_FALSE(tooltip.isHidden());
  EXPECT_EQ(tooltip.textLabel()->text(), "Prize 2");
  // The tooltip is placed in the wheel's coordinates, so the icon's centre is converted to the
  // wheel here and not to the window.
  const auto centre = wheel_->sliceViews()[2]->convertPoint(
      wheel_->sliceViews()[2]->iconView()->frame().center(), wheel_.get());
  EXPECT_NEAR(tooltip.center().x, centre.x, 1e-9);
  EXPECT_NEAR(tooltip.center().y, centre.y, 1e-9);
  // The text wraps at 80 points wide, and the tooltip adds 20 to each dimension of the fitted
  // text.
  const auto fit = tooltip.textLabel()->sizeThatFits({80, 1000});
  EXPECT_EQ(tooltip.bounds().size, (platform::ui::Size{fit.width + 20, fit.height + 20}));
  advance(1100ms);  // zoom 0.2 + most of the 1 s wait: fully shown
  EXPECT_FALSE(tooltip.isHidden());
  EXPECT_DOUBLE_EQ(tooltip.layer()->presentationOpacity(), 1);
  advance(200ms);  // fading
  EXPECT_FALSE(tooltip.isHidden());
  EXPECT_LT(tooltip.layer()->presentationOpacity(), 1);
  // 1.7 s after the tap, when the fade has ended and the view itself is hidden, not merely
  // transparent.
  advance(400ms);
  EXPECT_TRUE(tooltip.isHidden());
}

TEST_F(KWRCTSpinnerViewTest, NoTooltipWhileSpinningOrOnTheWedgeAndTheOverlayTakesTapsInTheCountdown) {
  makeWheel(6);
  platform::ui::InputDriver driver(window_);
  // On the wedge but off its icon.
  driver.tap({187.5, 100 + 150 - 40});
  EXPECT_TRUE(wheel_->tooltip()->isHidden());
  wheel_->startSpinning();
  driver.tap(iconCentreInWindow(0));
  EXPECT_TRUE(wheel_->tooltip()->isHidden());
  // Ends the spin at once, so that the missing tooltip below is owed to the overlay and not to a
  // wheel still turning.
  wheel_->stopSpinningAtIndex(0, true);
  wheel_->showCountdown();
  EXPECT_FALSE(wheel_->countdownView()->isHidden());
  int taps = 0;
  auto tapSub = wheel_->didTapSpin().subscribeNext([&](const auto&) { ++taps; });
  // The spot that belonged to an icon now answers with the overlay, which keeps taps from both the
  // slices and the button.
  EXPECT_EQ(window_->hitTest(iconCentreInWindow(0)), wheel_->countdownView().get());
  driver.tap(iconCentreInWindow(0));
  driver.tap({187.5, 250});
  EXPECT_TRUE(wheel_->tooltip()->isHidden());
  EXPECT_EQ(taps, 0);
  wheel_->readyToSpin();
  EXPECT_TRUE(wheel_->countdownView()->isHidden());
}

TEST_F(KWRCTSpinnerViewTest, TheOverlaysTimeTextsAndItsBinding) {
  // Fractions of a second are dropped, not rounded: 3661.9 s is 1 h, 1 min and 1 s.
  EXPECT_EQ(KWRCTSpinnerCountdownView::timeStringWithRemainingTime(3661.9), "01:01:01");
  EXPECT_EQ(KWRCTSpinnerCountdownView::timeStringWithRemainingTime(-20), "00:00:00");
  // Hours do not roll over into days and may take more than two digits.
  EXPECT_EQ(KWRCTSpinnerCountdownView::timeStringWithRemainingTime(100 * 3600), "100:00:00");
  makeWheel(6);
  // The text shown before any time is bound.
  EXPECT_EQ(wheel_->countdownView()->countdown()->text(), "08:00:00");
  rx::Subject<std::optional<double>> seconds;
  wheel_->setUpWithCountDownTime(seconds.signal());
  seconds.sendNext(59.5);
  EXPECT_EQ(wheel_->countdownView()->countdown()->text(), "00:00:59");
  // A missing time reads as zero and does not leave the last value standing.
  seconds.sendNext(std::nullopt);
  EXPECT_EQ(wheel_->countdownView()->countdown()->text(), "00:00:00");
  // Half the 300-point side, which makes the overlay a circle.
  EXPECT_DOUBLE_EQ(wheel_->countdownView()->layer()->cornerRadius(), 150);
}

TEST_F(KWRCTSpinnerViewTest, SlicesAndLayout) {
  makeWheel(6);
  ASSERT_EQ(wheel_->sliceViews().size(), 6u);
  // The rings reach 10 points in; the slices fill the rest.
  EXPECT_EQ(wheel_->sliceViews()[0]->bounds().size, (platform::ui::Size{280, 280}));
  // The button's centre sits 13.5 points above the wheel's, so its disc, 13.5 below the button's
  // own middle, falls on the wheel's centre.
  EXPECT_NEAR(wheel_->spinButton()->center().y, 150 - 13.5, 1e-9);
  const auto& t = wheel_->sliceViews()[4]->transform();
  // Slice 4 of 6 is turned by 4π/3; remainder brings that to -2π/3, the range atan2 answers in.
  EXPECT_NEAR(std::atan2(t.b, t.a), std::remainder(4 * kWheelTwoPi / 6, kWheelTwoPi), 1e-9);
  wheel_->showCountdown();
  // No value leaves both the slices and the countdown as they are, whereas a new list replaces the
  // slices and makes the wheel ready.
  wheel_->setSlices(std::nullopt);
  EXPECT_EQ(wheel_->sliceViews().size(), 6u);
  EXPECT_EQ(wheel_->state(), KWRCTSpinnerView::StateCountdown);
  wheel_->setSlices(wheelSlices(3));
  EXPECT_EQ(wheel_->sliceViews().size(), 3u);
  EXPECT_EQ(wheel_->state(), KWRCTSpinnerView::StateReady);
  // The button takes touches on its disc only, not on its arrow.
  const auto& button = *wheel_->spinButton();
  const auto b = button.bounds();
  EXPECT_TRUE(button.pointInside({b.midX(), b.midY() + 13.5}));
  EXPECT_FALSE(button.pointInside({b.midX(), 3}));
}

}  // namespace
}  // namespace tolvan
