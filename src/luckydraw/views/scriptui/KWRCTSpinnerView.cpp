/*
 * Runs the wheel as a state machine driven by the ends of animations: a turn's stop callback calls
 * rotationDidStop, which reads spinningState_ and starts the next phase or finishes. A stop slice
 * given during a turn is only recorded, and the end of a constant-speed turn picks it up. state_
 * is separate: it controls the overlay and whether a spin or a tooltip may start, and the end of a
 * spin leaves it alone. An owner therefore answers didTapSpin with startSpinning, later calls
 * stopSpinningAtIndex, and calls readyToSpin after didStopSpinning before the next spin.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"

#include "platform/foundation/WeakSelf.h"

#include <numbers>

#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerBoardView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerButton.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerCountdownView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerSliceView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerTooltip.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {
constexpr double kRCTTwoPi = 2 * std::numbers::pi;
}

// The tap action and the theme registration need the wheel's shared_ptr, which does not exist
// inside the constructor. The action holds the wheel weakly, since the wheel owns the button and a
// strong capture would form a cycle.
std::shared_ptr<KWRCTSpinnerView> KWRCTSpinnerView::initWithFrame(const platform::ui::Rect& frame) {
  auto wheel = std::make_shared<KWRCTSpinnerView>(frame);
  std::weak_ptr<KWRCTSpinnerView> weak = wheel;
  wheel->spinTap_ = wheel->spinButton_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapSpinButton();
  });
  kwRegisterThemeable(wheel.get(), wheel);
  wheel->configureTheme();
  return wheel;
}

KWRCTSpinnerView::KWRCTSpinnerView(const platform::ui::Rect& frame)
    : View(frame),
      boardView_(std::make_shared<KWRCTSpinnerBoardView>()),
      spinButton_(std::make_shared<KWRCTSpinnerButton>()),
      countdownView_(std::make_shared<KWRCTSpinnerCountdownView>()),
      tooltip_(std::make_shared<KWRCTSpinnerTooltip>()) {
  setBackgroundColor(platform::ui::Color::clear());
  tooltip_->setHidden(true);
  addSubview(boardView_);
  addSubview(spinButton_);
  addSubview(countdownView_);
  addSubview(tooltip_);
  readyToSpin();
  setState(StateReady);
}

KWRCTSpinnerView::~KWRCTSpinnerView() {
  didStopSpinning_.sendCompleted();
  didTapSpin_.sendCompleted();
}

void KWRCTSpinnerView::configureTheme() {
  const auto& lucky = *kwAppThemeOf(this)->module<KWThemeLuckyDraw>();
  KWRCTSpinnerBoardViewParams params;
  params.outerBorderWidth = 1;
  params.outerBorderColor = lucky.colorSpinnerRing();
  params.thickBorderWidth = 8;
  params.thickBorderColor = lucky.colorSpinnerInnerRing();
  params.innerBorderWidth = 1;
  params.innerBorderColor = lucky.colorSpinnerInnerRing();
  // The three widths add up to 10, and layoutSubviews keeps the slices that far from each side of
  // the board.
  boardView_->updateWithParams(params);
}

void KWRCTSpinnerView::setSlices(std::optional<std::vector<KWRCTSpinnerSlice>> slices) {
  if (!slices) return;
  slices_ = std::move(*slices);
  buildSliceViews();
  readyToSpin();
}

void KWRCTSpinnerView::buildSliceViews() {
  for (auto& view : sliceViews_) view->removeFromSuperview();
  sliceViews_.clear();
  sliceTaps_.clear();
  // With eight slices s is π/4, so slice 2 is turned by π/2 and stands at 3 o'clock while the
  // board is at rest at angle 0.
  const double s = slices_.empty() ? kRCTTwoPi : kRCTTwoPi / static_cast<double>(slices_.size());
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < slices_.size(); ++i) {
    auto view = KWRCTSpinnerSliceView::initWithSlice(slices_[i], s);
    // The action belongs to the slice view itself, so a strong capture of that view would keep it
    // alive after the next rebuild.
    std::weak_ptr<KWRCTSpinnerSliceView> weakSlice = view;
    sliceTaps_.push_back(view->addAction(platform::ui::ControlEventTouchUpInside, [weak, weakSlice](auto&) {
      auto self = weak.lock();
      auto slice = weakSlice.lock();
      if (self && slice) self->didTapSliceView(*slice);
    }));
    view->setAccessibilityIdentifier("KWRCTSpinnerSliceView." + std::to_string(i));
    boardView_->addSubview(view);
    view->setTransform(platform::ui::AffineTransform::rotation(static_cast<double>(i) * s));
    sliceViews_.push_back(view);
  }
  setNeedsLayout();
}

void KWRCTSpinnerView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const platform::ui::Point centre{b.width() / 2, b.width() / 2};
  // The board and the slices carry rotations, so they are placed by bounds and centre; a frame is
  // not a usable way to set the size of a rotated view.
  boardView_->setBounds({{0, 0}, b.size});
  boardView_->setCenter(centre);
  const double d = boardView_->params().totalWidth();
  for (const auto& view : sliceViews_) {
    // The ring width comes off both sides: a wheel 320 wide with rings of 10 gives slices 300
    // wide. A wheel smaller than its rings gives 0, not a negative size.
    view->setBounds({0, 0, std::max(0.0, b.width() - 2 * d), std::max(0.0, b.height() - 2 * d)});
    view->setCenter(centre);
  }
  countdownView_->setBounds({{0, 0}, b.size});
  countdownView_->setCenter(centre);
  countdownView_->layer()->setCornerRadius(boardView_->frame().width() / 2);
  const auto fit = spinButton_->sizeThatFits({0, 0});
  spinButton_->setBounds({{0, 0}, fit});
  // The button's disc is centred 13.5 points below the middle of its bounds, so the button moves
  // up by as much to put the disc on the wheel's centre.
  spinButton_->setCenter({centre.x, centre.y - KWRCTSpinnerButton::centerYOffset() / 2});
}

void KWRCTSpinnerView::setUpWithCountDownTime(const rx::Signal<std::optional<double>>& countDownTime) {
  auto weak = platform::weakSelf(this);
  countDownBinding_ = countDownTime.subscribeNext([weak](const std::optional<double>& seconds) {
    if (auto self = weak.lock()) self->countdownView_->setRemainingTime(seconds.value_or(0));
  });
}

void KWRCTSpinnerView::setState(State state) {
  state_ = state;
  if (state == StateReady || state == StateSpinning) {
    countdownView_->setHidden(true);
  } else if (state == StateCountdown) {
    countdownView_->setHidden(false);
  }
}

// Also forgets the last stop slice. startSpinning does not clear it, so without this call the next
// spin would slow down onto the old slice after its first constant-speed turn.
void KWRCTSpinnerView::readyToSpin() {
  setState(StateReady);
  spinningState_ = SpinIdle;
  stopAtIndex_.reset();
}

void KWRCTSpinnerView::showCountdown() {
  setState(StateCountdown);
}

// The result is the board rotation that brings the slice to the top: slice 2 of 8 stands at π/2,
// and 2π - π/2 = 3π/2 completes the circle. Index 0 gives 2π, and an index equal to the count
// gives 0.
double KWRCTSpinnerView::angleForIndex(uint64_t index) const {
  if (slices_.empty()) return kRCTTwoPi;
  return kRCTTwoPi - kRCTTwoPi * static_cast<double>(index) / static_cast<double>(slices_.size());
}

// Only announces the tap; the spin itself waits for startSpinning. The button is disabled first,
// so that a second tap cannot send another request before the spin has ended.
void KWRCTSpinnerView::didTapSpinButton() {
  spinButton_->setEnabled(false);
  didTapSpin_.sendNext(platform::sharedSelf(this));
}

void KWRCTSpinnerView::startSpinning() {
  // state_ stays StateSpinning after the board has stopped, so another spin is refused until
  // readyToSpin, showCountdown or setState changes it.
  if (state_ == StateSpinning) return;
  setState(StateSpinning);
  startAccelerating();
}

namespace {

std::shared_ptr<platform::ui::BasicAnimation> boardTurn(double from, double to, double duration,
                                                        platform::ui::TimingFunction timing) {
  auto turn = std::make_shared<platform::ui::BasicAnimation>("transform.rotation.z");
  turn->fromValue = from;
  turn->toValue = to;
  turn->setDuration(duration);
  turn->setTimingFunction(timing);
  return turn;
}

}  // namespace

void KWRCTSpinnerView::startAccelerating() {
  spinningState_ = SpinAccelerating;
  // A whole turn ends at the angle where it began, so startingAngle_ stays valid for the following
  // turns and for the slow-down.
  auto turn = boardTurn(startingAngle_, startingAngle_ + kRCTTwoPi, kAccelerateDuration,
                        platform::ui::TimingFunction::EaseIn);
  auto weak = platform::weakSelf(this);
  // Each new animation takes a new number, and its callback acts only while that number is
  // current. A late callback from a replaced or removed turn thus cannot push the spin into its
  // next phase.
  const uint64_t generation = ++animationGeneration_;
  turn->setCompletion([weak, generation](bool) {
    auto self = weak.lock();
    if (self && self->animationGeneration_ == generation) self->rotationDidStop();
  });
  boardView_->layer()->addAnimation(turn, kAccelerateKey);
}

void KWRCTSpinnerView::rotateAtContantSpeedForRevolutions(int revolutions) {
  spinningState_ = SpinConstant;
  auto turn = boardTurn(startingAngle_, startingAngle_ + kRCTTwoPi, kRevolutionDuration,
                        platform::ui::TimingFunction::Linear);
  turn->setRepeatCount(revolutions);
  turn->setCumulative(true);
  auto weak = platform::weakSelf(this);
  const uint64_t generation = ++animationGeneration_;
  turn->setCompletion([weak, generation](bool) {
    auto self = weak.lock();
    if (self && self->animationGeneration_ == generation) self->rotationDidStop();
  });
  boardView_->layer()->addAnimation(turn, kConstantKey);
}

void KWRCTSpinnerView::decelerateToIndex(uint64_t index) {
  const uint64_t n = slices_.size();
  // Slice 0 counts as slice n, which gives it the longest run and not the shortest. With eight
  // slices, index 0 ends at 0 + 4π after 3 s, and index 2 at 3π/2 + 4π after 2.25 s. Callers pass
  // only indexes on the board, so n is not 0 in the division.
  const uint64_t target = index == 0 ? n : index;
  spinningState_ = SpinDecelerating;
  auto turn = boardTurn(startingAngle_, angleForIndex(target) + 2 * kRCTTwoPi,
                        static_cast<double>(target) / static_cast<double>(n) + 2,
                        platform::ui::TimingFunction::EaseOut);
  // The animation holds the final angle until resetBoardTransform has set the same angle on the
  // board; removed earlier, it would let the board jump back to its old position.
  turn->setRemovedOnCompletion(false);
  auto weak = platform::weakSelf(this);
  const uint64_t generation = ++animationGeneration_;
  turn->setCompletion([weak, generation](bool) {
    auto self = weak.lock();
    if (self && self->animationGeneration_ == generation) self->rotationDidStop();
  });
  boardView_->layer()->addAnimation(turn, kDecelerateKey);
}

void KWRCTSpinnerView::rotationDidStop() {
  switch (spinningState_) {
    case SpinDecelerating:
      spinningState_ = SpinIdle;
      animationDidStopSpinning();
      break;
    case SpinConstant:
      // The stop slice is looked at only between whole turns, so a spin that is not stopped
      // immediately makes at least one turn at constant speed. If slice 2 of 8 is known early, the
      // spin takes 1 + 0.67 + 2.25 = 3.92 s.
      if (stopAtIndex_)
        decelerateToIndex(*stopAtIndex_);
      else if (platform::ui::Animation::finishImmediately())
        spinningState_ = SpinWaiting;
      else
        rotateAtContantSpeedForRevolutions(1);
      break;
    case SpinAccelerating:
      rotateAtContantSpeedForRevolutions(1);
      break;
    // readyToSpin sets SpinIdle without removing a running animation; when that turn ends, nothing
    // follows it.
    case SpinIdle:
    case SpinWaiting:
      break;
  }
}

void KWRCTSpinnerView::animationDidStopSpinning() {
  spinButton_->setEnabled(true);
  // The transform is set before the animation that covers it is removed, so the change does not
  // show. The signal goes out last: a listener may start a new spin at once, and the removal would
  // otherwise take away its first turn.
  resetBoardTransform();
  ++animationGeneration_;
  boardView_->layer()->removeAllAnimations();
  didStopSpinning_.sendNext(platform::sharedSelf(this));
}

void KWRCTSpinnerView::resetBoardTransform() {
  const double angle = angleForIndex(stopAtIndex_.value_or(0));
  boardView_->setTransform(platform::ui::AffineTransform::rotation(angle));
  // The next spin starts from where the board now stands: after a stop at slice 2 of 8, from 3π/2.
  startingAngle_ = angle;
}

// Ends the spin without a slow-down. stopAtIndex_ must be set before the call, because
// resetBoardTransform takes the final angle from it.
void KWRCTSpinnerView::stopNow() {
  spinButton_->setEnabled(true);
  // The removed animation's stop callback finds nothing to do.
  ++animationGeneration_;
  boardView_->layer()->removeAllAnimations();
  resetBoardTransform();
  spinningState_ = SpinIdle;
  didStopSpinning_.sendNext(platform::sharedSelf(this));
}

void KWRCTSpinnerView::stopSpinningAtIndex(uint64_t index, bool immediately) {
  // No slice to land on: end at once at slice 0, so that the spin always ends.
  if (!isOnBoard(index)) {
    stopAtIndex_ = 0;
    stopNow();
    return;
  }
  stopAtIndex_ = index;
  if (immediately) {
    // A waiting board has no animation whose end could pick up the recorded slice, so the
    // slow-down is started from here.
    stopNow();
  } else if (spinningState_ == SpinWaiting) {
    decelerateToIndex(index);
  }
}

void KWRCTSpinnerView::didTapSliceView(KWRCTSpinnerSliceView& slice) {
  if (state_ == StateSpinning) return;
  // The old pop, wait and fade must end before the bubble is reused, or they would act on the new
  // text.
  tooltip_->removeAnimations();
  tooltip_->setText(slice.slice().name);
  const auto size = tooltip_->sizeThatFits(slice.bounds().size);
  tooltip_->setTransform(platform::ui::AffineTransform::identity());
  tooltip_->setFrame({{0, 0}, size});
  const auto icon = slice.iconView()->frame();
  // The icon's frame is in the slice's own, rotated coordinates; converting its centre puts the
  // bubble over the icon wherever the board has stopped.
  tooltip_->setCenter(slice.convertPoint(icon.center(), this));
  tooltip_->setAlpha(1);
  tooltip_->setHidden(false);
  tooltip_->animateZoom();
}

}  // namespace tolvan
