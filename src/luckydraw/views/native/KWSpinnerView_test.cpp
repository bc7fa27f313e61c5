// The native wheel on a 300-point board in a 375 × 667 window, stepped frame
// by frame with the manual clock: the spin's phases, the stop window and the
// per-frame correction (the winning slice at rest centred at 12 o'clock),
// stops before top speed, immediate stops and stops off the board, slice
// taps, the states and what the centre shows, and the count-down.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "luckydraw/views/native/KWSpinnerBoardView.h"
#include "luckydraw/views/native/KWSpinnerCountDownView.h"
#include "luckydraw/views/native/KWSpinnerSliceView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguageHelper.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
constexpr double kSpinTwoPi = 2 * std::numbers::pi;

// One object plays both the data source and the count-down delegate and logs each callback. The
// wheel holds it weakly, so the fixture's source_ has to outlive the wheel for callbacks to
// arrive.
class SpinnerRecordingSource : public KWSpinnerViewDatasource, public KWSpinnerCountDownDelegate {
 public:
  // The wheel does not follow this number by itself: a new value shows once the board is loaded
  // again at a standstill.
  uint64_t count = 6;
  std::vector<uint64_t> taps;
  // Both centre buttons report through the same callback, so the state at the moment of the tap is
  // recorded: 0 means the spin button, 5 the refresh button.
  std::vector<int64_t> spinTapsInState;
  int stops = 0;
  int stateChanges = 0;
  int countDownEnds = 0;

  uint64_t spinnerTotalEntriesCount() override { return count; }
  platform::ui::Color spinnerEntryBackgroundColorAtIndex(uint64_t i) override {
    return i % 2 ? platform::ui::Color::fromRGBHex(0xffd23f) : platform::ui::Color::fromRGBHex(0xeb3737);
  }
  std::optional<std::string> spinnerEntryImageURLAtIndex(uint64_t) override { return std::nullopt; }
  void spinnerDidTapSpinButton(KWSpinnerView& s) override { spinTapsInState.push_back(s.state()); }
  void spinnerDidStopSpinning(KWSpinnerView&) override { ++stops; }
  void spinnerDidTapAtIndex(KWSpinnerView&, uint64_t i) override { taps.push_back(i); }
  void didChangeState() override { ++stateChanges; }
  void didStopCountDown() override { ++countDownEnds; }
};

// Holds one window and one source per test, while makeWheel may put several wheels through them in
// turn. Time passes through advance, so a spin plays out the same way for a given seed.
class KWSpinnerViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    source_ = std::make_shared<SpinnerRecordingSource>();
  }
  void TearDown() override {
    // A test may end in mid-spin, so the spin is ended while the wheel and its source still exist.
    // The null check is for a test that has released the wheel itself.
    if (wheel_) wheel_->stopImmediately();
    wheel_.reset();
    window_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // The order matters. setDelegate just stores the pointer and nothing here calls reloadData, so
  // the slices come from entering the window and the layout; the count and delegate must be in
  // place before that. A test that calls this again first removes the old wheel from the window.
  void makeWheel(uint64_t count, uint64_t seed = 7) {
    source_->count = count;
    wheel_ = KWSpinnerView::create();
    wheel_->seedRandom(seed);
    wheel_->setDelegate(source_);
    window_->addSubview(wheel_);
    // Centres the board across the window, (375 − 300) / 2 = 37.5, which puts the wheel's centre
    // at (187.5, 250). The tap tests count on that point.
    wheel_->setFrame({37.5, 100, 300, 300});
    window_->layoutIfNeeded();
  }
  void frames(int n) {
    // A sixtieth of a second rounded up to whole nanoseconds, so that a step is not short of a
    // full frame.
    for (int i = 0; i < n; ++i) advance(std::chrono::nanoseconds(16666667));
  }
  // Frames until the spin has stopped (at most a minute of them).
  int spinToRest() {
    int n = 0;
    // The check comes before the frame, so a wheel already at rest costs no frames and gives 0. A
    // result of 3600 means the spin did not end.
    while (wheel_->isTurning() && n < 3600) {
      frames(1);
      ++n;
    }
    return n;
  }
  void frameUntilTopSpeed() {
    // Stops at the first frame whose speed has reached the maximum. The limit of 600 frames, ten
    // seconds, raises no failure of its own; the caller's next checks have to notice.
    for (int i = 0; i < 600 && wheel_->currentSpeed() < wheel_->maxSpeed(); ++i) frames(1);
  }
  // The board rotation that brings slice k to 12 o'clock. With n = 6 and k = 4 it is 2 · 60° =
  // 120°; k = 0 gives a full turn, which fmod folds to about 0. Converting to double before
  // subtracting avoids unsigned wrap-around, and n must not be 0.
  static double restAngleFor(uint64_t n, uint64_t k) {
    return std::fmod((double(n) - double(k)) * kSpinTwoPi / double(n), kSpinTwoPi);
  }
  // The shorter way round between two angles. It is needed because currentAngle lies in (−π, π]
  // while restAngleFor counts from 0 up to 2π: −120° and 240° differ by 360°, which folds to 0,
  // and 359° against 1° gives 2°, not 358°.
  static double angularDistance(double a, double b) {
    double d = std::fmod(std::fabs(a - b), kSpinTwoPi);
    return std::min(d, kSpinTwoPi - d);
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<SpinnerRecordingSource> source_;
  std::shared_ptr<KWSpinnerView> wheel_;
};

TEST_F(KWSpinnerViewTest, TheBoardHasASliceAViewPerEntryTurnedToItsPlace) {
  makeWheel(6);
  ASSERT_EQ(wheel_->slices().size(), 6u);
  EXPECT_EQ(wheel_->boardView()->frame(), (platform::ui::Rect{0, 0, 300, 300}));
  const double inset = 10;  // the light theme's slice border
  EXPECT_EQ(wheel_->slices()[0]->bounds().size, (platform::ui::Size{300 - 2 * inset, 300 - 2 * inset}));
  for (size_t i = 0; i < 6; ++i) {
    const auto& t = wheel_->slices()[i]->transform();
    // atan2 answers between −π and π, so the expected angle is folded the same way: slice 4 of 6
    // stands at 240°, which both sides give as −120°.
    EXPECT_NEAR(std::atan2(t.b, t.a), std::remainder(double(i) * kSpinTwoPi / 6, kSpinTwoPi), 1e-9) << i;
    // The slice's angle() is its width, 60° here, not its place on the board.
    EXPECT_NEAR(wheel_->slices()[i]->angle(), kSpinTwoPi / 6, 1e-12);
  }
  // The spin button is centred 8 points above the board's centre.
  EXPECT_NEAR(wheel_->spinButton()->frame().midY(), 150 - 8, 1e-9);
  EXPECT_NEAR(wheel_->spinButton()->frame().midX(), 150, 1e-9);
  // The three centre controls share one frame, so the centre changes by showing and hiding them,
  // without a new layout.
  EXPECT_EQ(wheel_->countDown()->frame(), wheel_->spinButton()->frame());
  EXPECT_EQ(wheel_->refreshButton()->frame(), wheel_->spinButton()->frame());
}

TEST_F(KWSpinnerViewTest, TheWinningSliceComesToRestCentredAtTwelveOClock) {
  struct Case {
    uint64_t n, k, seed;
  };
  // Covers a single slice as wide as the whole board, the first and last slices of small and large
  // boards, and a different seed for each case, so that the speeds differ too.
  for (const Case c : {Case{1, 0, 1}, Case{6, 0, 2}, Case{6, 4, 3}, Case{6, 5, 11}, Case{24, 0, 4},
                       Case{24, 13, 5}, Case{24, 23, 6}, Case{24, 7, 99}}) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k << " seed=" << c.seed);
    makeWheel(c.n, c.seed);
    source_->stops = 0;
    wheel_->startSpinning();
    EXPECT_EQ(wheel_->state(), KWSpinnerStateSpinning);
    // Speeds are in radians per second: 8π is four turns a second, about 25.13, and the random
    // part adds less than 1.
    EXPECT_GE(wheel_->maxSpeed(), 8 * std::numbers::pi);
    EXPECT_LE(wheel_->maxSpeed(), 8 * std::numbers::pi + 0.999);
    EXPECT_GE(wheel_->deceleration(), 3 * std::numbers::pi);
    EXPECT_LE(wheel_->deceleration(), 3 * std::numbers::pi + 0.999);
    frames(10);
    EXPECT_EQ(wheel_->mode(), KWSpinnerModeAccelerate);
    EXPECT_GT(wheel_->currentSpeed(), 0);
    frameUntilTopSpeed();
    EXPECT_EQ(wheel_->mode(), KWSpinnerModeAccelerate);  // no target yet: on at top speed
    frames(30);
    wheel_->stopAtIndex(c.k);
    EXPECT_EQ(wheel_->mode(), KWSpinnerModeAwaitStop);
    const double s = kSpinTwoPi / double(c.n);
    // The board may begin to slow down inside a window nine tenths of a slice wide: 54° of 60°
    // with six slices, 13.5° of 15° with 24.
    EXPECT_NEAR(wheel_->decelerateAngleMax() - wheel_->decelerateAngleMin(), 0.9 * s, 1e-9);
    int n = spinToRest();
    EXPECT_LT(n, 3600);
    // The mode stays at Decelerate after the board has come to rest, so it cannot tell whether a
    // spin is over; isTurning and the state can.
    EXPECT_EQ(wheel_->mode(), KWSpinnerModeDecelerate);
    EXPECT_EQ(source_->stops, 1);
    EXPECT_EQ(wheel_->state(), KWSpinnerStateStopped);
    EXPECT_LT(angularDistance(wheel_->currentAngle(), restAngleFor(c.n, c.k)), 1e-6);
    frames(30);  // at rest it stays
    EXPECT_EQ(source_->stops, 1);
    EXPECT_LT(angularDistance(wheel_->currentAngle(), restAngleFor(c.n, c.k)), 1e-6);
    // Without this the old wheel would stay in the window beside the one the next case makes.
    wheel_->removeFromSuperview();
  }
}

TEST_F(KWSpinnerViewTest, AStopNamedBeforeTopSpeedIsAppliedWhenTopSpeedIsReached) {
  makeWheel(12, 21);
  wheel_->startSpinning();
  frames(3);
  wheel_->stopAtIndex(5);
  // The target is stored at once, but the mode must not leave Accelerate until top speed is
  // reached.
  EXPECT_EQ(wheel_->targetIndex(), 5u);
  EXPECT_EQ(wheel_->mode(), KWSpinnerModeAccelerate);
  frameUntilTopSpeed();
  // Either later phase passes, since the check does not depend on how soon the window is met.
  EXPECT_NE(wheel_->mode(), KWSpinnerModeAccelerate);
  spinToRest();
  EXPECT_EQ(source_->stops, 1);
  EXPECT_LT(angularDistance(wheel_->currentAngle(), restAngleFor(12, 5)), 1e-6);
}

TEST_F(KWSpinnerViewTest, ANewTargetDuringTheSlowDownIsWhereTheBoardStops) {
  makeWheel(8, 5);
  wheel_->startSpinning();
  wheel_->stopAtIndex(1);
  for (int i = 0; i < 1200 && wheel_->mode() != KWSpinnerModeDecelerate; ++i) frames(1);
  ASSERT_EQ(wheel_->mode(), KWSpinnerModeDecelerate);
  frames(5);
  // The slow-down has begun towards slice 1, at rest at 7 · 45° = 315°. The new target rests at 2
  // · 45° = 90°, so the correction must work from the current target on each frame, not from one
  // fixed when slowing began.
  wheel_->stopAtIndex(6);
  spinToRest();
  EXPECT_LT(angularDistance(wheel_->currentAngle(), restAngleFor(8, 6)), 1e-6);
}

TEST_F(KWSpinnerViewTest, StopImmediatelyEndsEachPhaseAtOnceAndLeavesTheBoardUntilReset) {
  for (int phase = 0; phase < 3; ++phase) {
    SCOPED_TRACE(phase);
    makeWheel(6, 40 + phase);
    source_->stops = 0;
    wheel_->startSpinning();
    frames(5);  // accelerating
    // The phases build on each other: phase 2 also goes through the wait for the window before it
    // slows down.
    if (phase >= 1) {
      wheel_->stopAtIndex(2);
      frameUntilTopSpeed();  // awaiting the window
    }
    if (phase == 2) {
      for (int i = 0; i < 1200 && wheel_->mode() != KWSpinnerModeDecelerate; ++i) frames(1);
      frames(3);  // slowing down
    }
    const double angle = wheel_->currentAngle();
    wheel_->stopImmediately();
    EXPECT_EQ(source_->stops, 1);
    EXPECT_EQ(wheel_->state(), KWSpinnerStateStopped);
    EXPECT_FALSE(wheel_->isTurning());
    frames(20);
    EXPECT_EQ(source_->stops, 1);
    // Exact equality, because an immediate stop neither turns the board on to the named slice nor
    // lets it drift. Going back to 0 takes a separate resetBoardAngle.
    EXPECT_DOUBLE_EQ(wheel_->currentAngle(), angle);
    wheel_->resetBoardAngle();
    EXPECT_DOUBLE_EQ(wheel_->currentAngle(), 0);
    wheel_->removeFromSuperview();
  }
}

TEST_F(KWSpinnerViewTest, AStopOffTheBoardOrOnAnEmptyBoardEndsAtOnceAtSliceZero) {
  struct Case {
    uint64_t n, k;
    bool beforeTopSpeed;
  };
  // Index 6 is the first one past a board of six, and kNoTarget must count as off the board when
  // it is passed in. An empty board still accelerates, so it is tried both before and at top
  // speed.
  for (const Case c : {Case{6, 6, false}, Case{6, KWSpinnerView::kNoTarget, false}, Case{6, 100, true},
                       Case{0, 0, false}, Case{0, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " k=" << c.k);
    makeWheel(c.n);
    source_->stops = 0;
    wheel_->startSpinning();
    frames(c.beforeTopSpeed ? 3 : 1);
    if (!c.beforeTopSpeed) frameUntilTopSpeed();
    wheel_->stopAtIndex(c.k);
    EXPECT_FALSE(wheel_->isTurning());
    EXPECT_EQ(source_->stops, 1);
    EXPECT_EQ(wheel_->state(), KWSpinnerStateStopped);
    // Unlike stopImmediately, which leaves the board where it is, a stop off the board turns it
    // back to 0.
    EXPECT_DOUBLE_EQ(wheel_->currentAngle(), 0);
    frames(10);
    EXPECT_EQ(source_->stops, 1);
    wheel_->removeFromSuperview();
  }
}

TEST_F(KWSpinnerViewTest, ManySlicesSpinOnAtTopSpeedUntilAFrameFallsInsideTheWindow) {
  makeWheel(24, 8);
  wheel_->startSpinning();
  frameUntilTopSpeed();
  // The slowest top speed gives 25.13 / 60 = 0.419 radians a frame, against a window of 0.9 ·
  // 0.262 = 0.236. A frame can therefore jump right over the window, and the wheel has to wait for
  // a turn in which one lands inside.
  wheel_->stopAtIndex(3);
  // At top speed a frame turns the board by more than the 0.9-slice window.
  EXPECT_GT(wheel_->maxSpeed() / 60, 0.9 * kSpinTwoPi / 24);
  int awaiting = 0;
  // The limit turns a window that is never hit into a failure below instead of an endless loop.
  // The speed is read before the frame, so the frame that starts the slow-down is not held to top
  // speed.
  while (wheel_->mode() == KWSpinnerModeAwaitStop && awaiting < 2000) {
    EXPECT_DOUBLE_EQ(wheel_->currentSpeed(), wheel_->maxSpeed());
    frames(1);
    ++awaiting;
  }
  EXPECT_EQ(wheel_->mode(), KWSpinnerModeDecelerate);
  spinToRest();
  EXPECT_LT(angularDistance(wheel_->currentAngle(), restAngleFor(24, 3)), 1e-6);
}

TEST_F(KWSpinnerViewTest, SliceTapsReportTheSliceUnderTheFingerOnTheTurnedBoard) {
  makeWheel(4);  // quarter slices: the boundaries lie on exact diagonals
  platform::ui::InputDriver driver(window_);
  const double cx = 37.5 + 150, cy = 100 + 150;
  driver.tap({cx, cy - 100});      // straight up: slice 0
  driver.tap({cx + 100, cy});      // 3 o'clock: slice 1 (its centre line is at 1.5 o'clock)
  driver.tap({cx + 70, cy - 70});  // the boundary of 0 and 1: the slice that follows clockwise
  driver.tap({cx - 100, cy});      // 9 o'clock: slice 3
  driver.tap({cx + 150, cy});      // 150 points out: not on the board
  driver.tap({cx + 149, cy});      // just inside
  driver.tap({cx, cy});            // the spin button
  // Seven taps give five slices: the one at 150 points is off the board, since the radius itself
  // is excluded, and the one at the centre goes to the button.
  EXPECT_EQ(source_->taps, (std::vector<uint64_t>{0, 1, 1, 3, 1}));
  EXPECT_EQ(source_->spinTapsInState, (std::vector<int64_t>{KWSpinnerStateReady}));
  // Turned so that slice 2 sits at 12 o'clock.
  source_->taps.clear();
  wheel_->startSpinning();
  wheel_->stopAtIndex(2);
  spinToRest();
  driver.tap({cx, cy - 100});
  driver.tap({cx + 70, cy - 70});
  // Bringing slice 2 up turns the board by half a turn, so the points that gave 0 and 1 now give 2
  // and 3.
  EXPECT_EQ(source_->taps, (std::vector<uint64_t>{2, 3}));
}

TEST_F(KWSpinnerViewTest, TapsWhileTurningAndOnAnEmptyBoardAreIgnored) {
  makeWheel(6);
  platform::ui::InputDriver driver(window_);
  wheel_->startSpinning();
  frames(5);
  driver.tap({187.5, 150});
  // Called directly, so that the handler's own check is tested whether or not the button would let
  // a touch through in mid-spin.
  wheel_->didTapSpinButton();
  EXPECT_TRUE(source_->taps.empty());
  EXPECT_TRUE(source_->spinTapsInState.empty());
  wheel_->stopImmediately();
  wheel_->removeFromSuperview();
  makeWheel(0);
  EXPECT_TRUE(wheel_->slices().empty());
  driver.tap({187.5, 150});
  EXPECT_TRUE(source_->taps.empty());
}

TEST_F(KWSpinnerViewTest, ReloadAndThemeChangesDuringASpinLeaveTheSlices) {
  makeWheel(6);
  // A copy of the pointers, so the later comparison asks for the very same slice views, not for
  // equal looking ones.
  const auto before = wheel_->slices();
  wheel_->startSpinning();
  frames(3);
  source_->count = 3;
  wheel_->reloadData();
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(wheel_->slices(), before);
  wheel_->stopImmediately();
  // The reload during the spin was dropped, not put off: the new count of 3 takes effect through
  // this second call.
  wheel_->reloadData();
  EXPECT_EQ(wheel_->slices().size(), 3u);
}

TEST_F(KWSpinnerViewTest, TheStatesAndWhatTheCentreShows) {
  makeWheel(6);
  EXPECT_EQ(wheel_->state(), KWSpinnerStateReady);
  auto showing = [&](bool button, bool enabled, bool countDown, bool refresh) {
    EXPECT_EQ(!wheel_->spinButton()->isHidden(), button);
    EXPECT_EQ(wheel_->spinButton()->isEnabled(), enabled);
    EXPECT_EQ(!wheel_->countDown()->isHidden(), countDown);
    EXPECT_EQ(!wheel_->refreshButton()->isHidden(), refresh);
  };
  showing(true, true, false, false);
  // Setting up the wheel may already have reported changes, so later ones are counted from here.
  const int changes = source_->stateChanges;
  wheel_->showCountDown(90.5, source_);
  EXPECT_EQ(wheel_->state(), KWSpinnerStateCountDown);
  showing(true, false, true, false);
  EXPECT_TRUE(wheel_->countDown()->isCounting());
  // Goes straight from count-down to refresh without hideCountDown; showRefresh must stop the
  // counting itself.
  wheel_->showRefresh();
  EXPECT_EQ(wheel_->state(), KWSpinnerStateRefresh);
  showing(true, false, false, true);
  EXPECT_FALSE(wheel_->countDown()->isCounting());
  // The refresh button sends the spin tap; the state tells it apart.
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId("KWSpinnerView.refresh"));
  wheel_->showSpinIsDisabled(true);
  EXPECT_EQ(wheel_->state(), KWSpinnerStateDisabled);
  // The Disabled state leaves the button enabled, so taps on it can still arrive. It is the
  // count-down and the refresh button that switch it off.
  showing(true, true, false, false);
  wheel_->showSpinIsDisabled(false);
  EXPECT_EQ(wheel_->state(), KWSpinnerStateReady);
  ASSERT_TRUE(driver.tapAccessibilityId("KWSpinnerView.spin"));
  EXPECT_EQ(source_->spinTapsInState, (std::vector<int64_t>{KWSpinnerStateRefresh, KWSpinnerStateReady}));
  // Four changes: count-down, refresh, disabled and ready. The two button taps change no state.
  EXPECT_EQ(source_->stateChanges, changes + 4);
}

// Every shipped language has a spin button with its own word (a person
// reading Russian or Indonesian sees no English "SPIN"); a code outside the
// list falls back to English.
TEST_F(KWSpinnerViewTest, EveryShippedLanguageHasASpinButtonInItsOwnWord) {
  const auto languages = KWLanguageHelper::loadLanguages(KWLanguageHelper::bundleDirectory() / "langs.json");
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  ASSERT_GE(languages.size(), 8u);
  auto& images = platform::ui::ImageAssets::shared();
  for (const auto& language : languages) {
    // A language has to be in the wheel's own suffix list as well as have its images; otherwise it
    // would fall back to "en" here.
    EXPECT_EQ(KWSpinnerView::spinButtonSuffixForLanguage(language.filename), language.filename);
    EXPECT_TRUE(images.named("luckyspin_nav_btn_" + language.filename)) << language.filename;
    EXPECT_TRUE(images.named("luckyspin_nav_btn_" + language.filename + "_down")) << language.filename;
  }
  EXPECT_EQ(KWSpinnerView::spinButtonSuffixForLanguage("de"), "en");
  EXPECT_EQ(KWSpinnerView::spinButtonSuffixForLanguage(""), "en");
}

TEST_F(KWSpinnerViewTest, TheCountDownCountsToItsDeadline) {
  makeWheel(6);
  auto& countDown = *wheel_->countDown();
  wheel_->showCountDown(90.5, source_);
  // Part seconds are dropped: 90.5 shows as 90, and one second later 89.5 shows as 89.
  EXPECT_EQ(countDown.timeLabel()->text(), "00:01:30");
  advance(1s);
  EXPECT_EQ(countDown.timeLabel()->text(), "00:01:29");
  // A late tick shows the time left to the deadline, not a second less than the last.
  clock().skip(10s);
  advance(1ms);
  // 11.001 seconds have passed, which leaves 79.499. Taking one second off per tick would have
  // shown 00:01:28.
  EXPECT_EQ(countDown.timeLabel()->text(), "00:01:19");
  advance(79s);
  // 90.001 seconds have passed. The label reads zero for the last part of a second, so the end
  // must be taken from the deadline and not from the text.
  EXPECT_EQ(countDown.timeLabel()->text(), "00:00:00");
  EXPECT_EQ(source_->countDownEnds, 0);  // half a second to go
  advance(600ms);
  EXPECT_EQ(source_->countDownEnds, 1);
  EXPECT_FALSE(countDown.isCounting());
  advance(5s);
  EXPECT_EQ(source_->countDownEnds, 1);
}

TEST_F(KWSpinnerViewTest, ACountDownOfZeroOrLessEndsAtOnceAndALongOneShowsThreeHourDigits) {
  makeWheel(6);
  wheel_->showCountDown(-5, source_);
  EXPECT_EQ(wheel_->countDown()->timeLabel()->text(), "00:00:00");
  // The delegate is told before showCountDown returns, so a caller must be ready for the callback
  // inside its own call.
  EXPECT_EQ(source_->countDownEnds, 1);
  EXPECT_FALSE(wheel_->countDown()->isCounting());
  EXPECT_EQ(KWSpinnerCountDownView::formatRemaining(100 * 3600), "100:00:00");
  EXPECT_EQ(KWSpinnerCountDownView::formatRemaining(3661.9), "01:01:01");
  // Comparisons with NaN are false, so a plain test for zero or less would let it through to the
  // digits.
  EXPECT_EQ(KWSpinnerCountDownView::formatRemaining(std::nan("")), "00:00:00");
}

TEST_F(KWSpinnerViewTest, AHiddenWheelsCountDownStopsAtItsNextTick) {
  makeWheel(6);
  wheel_->showCountDown(30, source_);
  // Hides the wheel and not the count-down itself, so the tick has to notice a hidden view above
  // it.
  wheel_->setHidden(true);
  advance(1s);
  EXPECT_FALSE(wheel_->countDown()->isCounting());
}

// A screen left keeps its views out of every window: its count-down waits
// there, ticking for nobody no more, and counts on to its deadline when the
// screen is shown again.
TEST_F(KWSpinnerViewTest, ACountDownOffEveryWindowWaitsAndCountsOnWhenBack) {
  makeWheel(6);
  auto& countDown = *wheel_->countDown();
  wheel_->showCountDown(30, source_);
  wheel_->removeFromSuperview();
  advance(1s);
  EXPECT_FALSE(countDown.isCounting());
  advance(9s);
  // The label keeps its old text while off the window, though the deadline is drawing nearer.
  EXPECT_EQ(countDown.timeLabel()->text(), "00:00:30");
  window_->addSubview(wheel_);
  EXPECT_TRUE(countDown.isCounting());
  // Ten of the 30 seconds passed while away. The label is brought up to date on return, without
  // waiting for a tick.
  EXPECT_EQ(countDown.timeLabel()->text(), "00:00:20");
  advance(20s);
  EXPECT_EQ(source_->countDownEnds, 1);
}

TEST_F(KWSpinnerViewTest, AWheelReleasedMidSpinEndsItsDisplayLink) {
  makeWheel(6);
  wheel_->startSpinning();
  frames(5);
  std::weak_ptr<KWSpinnerView> weak = wheel_;
  wheel_->removeFromSuperview();
  wheel_.reset();
  // The wheel must be gone once the window and the test let go of it, so the running display link
  // may not own it.
  EXPECT_TRUE(weak.expired());
  frames(5);
  // Releasing the wheel is not a finished spin, so no stop is reported.
  EXPECT_EQ(source_->stops, 0);
}

TEST_F(KWSpinnerViewTest, ACountDownTakenOffTheScreenStopsAtItsNextTick) {
  makeWheel(6);
  wheel_->showCountDown(30, source_);
  wheel_->countDown()->removeFromSuperview();
  advance(1s);
  EXPECT_FALSE(wheel_->countDown()->isCounting());
  EXPECT_EQ(wheel_->countDown()->timeLabel()->text(), "00:00:30");
  advance(40s);
  // 41 seconds have passed, well beyond the deadline, but a count-down that is not put back has no
  // tick left to report its end.
  EXPECT_EQ(source_->countDownEnds, 0);
}

}  // namespace
}  // namespace tolvan
