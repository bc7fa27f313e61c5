/*
 * Runs a prize wheel: it builds slices from the delegate's entries, turns the board frame by frame
 * and brings a chosen slice to 12 o'clock. A spin accelerates to a top speed and holds it until an
 * index is given, waits for the right board angle, then slows down while small corrections steer
 * it to the target. The index must be given after the spin starts, because starting clears it.
 * Slices are not rebuilt while the board turns. The spin button, refresh button and count-down
 * share one place, and the state methods choose what shows there.
 */
#include "luckydraw/views/native/KWSpinnerView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/native/KWSpinnerBoardView.h"
#include "luckydraw/views/native/KWSpinnerCountDownView.h"
#include "luckydraw/views/native/KWSpinnerSliceView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::Rect;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Brings an angle into the range from 0 up to but not including a full turn, so -pi/2 becomes
// 3pi/2.
double normalisedAngle(double a) {
  // A frame turns the board by well under a turn: one subtraction does.
  if (a >= 0 && a < kTwoPi) return a;
  if (a >= kTwoPi && a < 2 * kTwoPi) return a - kTwoPi;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Adding a full turn to a tiny negative remainder can round to exactly a full turn, which has to
  // read as 0.
  return a >= kTwoPi ? 0 : a;
}

}  // namespace

std::shared_ptr<KWSpinnerView> KWSpinnerView::create(const Rect& frame) {
  auto wheel = std::make_shared<KWSpinnerView>(frame);
  std::weak_ptr<KWSpinnerView> weak = wheel;
  // The wheel owns the buttons and they own this action, so a strong pointer here would form a
  // cycle and keep the wheel alive.
  auto tap = [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapSpinButton();
  };
  wheel->spinTap_ = wheel->spinButton_->addAction(platform::ui::ControlEventTouchUpInside, tap);
  wheel->refreshTap_ = wheel->refreshButton_->addAction(platform::ui::ControlEventTouchUpInside, tap);
  kwRegisterThemeable(wheel.get(), wheel);
  wheel->configureTheme();
  return wheel;
}

const std::vector<std::string>& KWSpinnerView::kSpinBtnSuffixArray() {
  static const std::vector<std::string> suffixes{"en", "zh-Hant", "zh-Hans", "vi", "th", "id", "ru", "ph"};
  return suffixes;
}

std::string KWSpinnerView::spinButtonSuffixForLanguage(const std::string& code) {
  const auto& known = kSpinBtnSuffixArray();
  // The code has to match exactly: "vi" is kept, while a bare "zh" falls back to "en".
  return std::find(known.begin(), known.end(), code) != known.end() ? code : "en";
}

KWSpinnerView::KWSpinnerView(const Rect& frame)
    : View(frame),
      boardView_(std::make_shared<KWSpinnerBoardView>()),
      spinButton_(platform::ui::Button::make()),
      refreshButton_(platform::ui::Button::make()),
      countDown_(KWSpinnerCountDownView::create()),
      random_(std::random_device{}()) {
  // Keeps the board and its slices from taking touches, so that a tap on a slice reaches the
  // wheel's own touch handler.
  boardView_->setUserInteractionEnabled(false);
  addSubview(boardView_);

  auto language = kwLanguageOf(this);
  const std::string suffix = spinButtonSuffixForLanguage(language ? language->currentLanguageCode() : "en");
  auto& images = platform::ui::ImageAssets::shared();
  spinButton_->setBackgroundImage(images.named("luckyspin_nav_btn_" + suffix),
                                  platform::ui::ControlStateNormal);
  spinButton_->setBackgroundImage(images.named("luckyspin_nav_btn_" + suffix + "_down"),
                                  platform::ui::ControlStateHighlighted);
  // This picture shows whenever the button is disabled, which makes it the backdrop of the
  // count-down.
  spinButton_->setBackgroundImage(images.named("luckyspin_nav_btn_empty"),
                                  platform::ui::ControlStateDisabled);
  spinButton_->setExclusiveTouch(true);
  spinButton_->setAccessibilityIdentifier("KWSpinnerView.spin");
  addSubview(spinButton_);

  refreshButton_->setBackgroundImage(images.named("luckyspin_nav_btn_empty"),
                                     platform::ui::ControlStateNormal);
  refreshButton_->setTitle(kwPhraseOf(this, "ky_label_spin_refresh"), platform::ui::ControlStateNormal);
  refreshButton_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  refreshButton_->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
  refreshButton_->setTitleColor(colorFromHexString("ea5757"), platform::ui::ControlStateNormal);
  refreshButton_->setExclusiveTouch(true);
  refreshButton_->setHidden(true);
  refreshButton_->setAccessibilityIdentifier("KWSpinnerView.refresh");
  addSubview(refreshButton_);

  countDown_->setHidden(true);
  addSubview(countDown_);
}

KWSpinnerView::~KWSpinnerView() {
  if (displayLink_) displayLink_->invalidate();
}

void KWSpinnerView::configureTheme() {
  const auto& lucky = *kwThemesOf(this)->app()->module<KWThemeLuckyDraw>();
  setBackgroundColor(lucky.colorBG());
  boardView_->updateWithBorderColor(lucky.colorSpinnerInnerRing(), lucky.spinnerInnerBorder(),
                                    lucky.colorSpinnerRing(), lucky.spinnerOuterBorder());
  // The slices' inset comes from the theme, so they have to be rebuilt. During a spin the call
  // does nothing and the present slices stay.
  reloadData();
}

void KWSpinnerView::layoutSubviews() {
  View::layoutSubviews();
  // The board is built once, for the first frame the wheel gets.
  if (boardView_->frame() == Rect{} && bounds().size != platform::ui::Size{}) {
    // Has to precede the reload, which forces a layout and so enters this method again; with the
    // frame set, the second pass skips this branch.
    boardView_->setFrame(bounds());
    boardView_->setNeedsDisplay();
    reloadData();
  }
  const auto fit = spinButton_->sizeThatFits({0, 0});
  const auto size = KWScale::scaleCGSize(fit);
  const auto board = boardView_->frame();
  spinButton_->setFrame(
      {{board.midX() - size.width / 2, board.midY() - kSpinButtonRise - size.height / 2}, size});
  // All three share one frame, so switching between them needs nothing but hiding or disabling.
  countDown_->setFrame(spinButton_->frame());
  refreshButton_->setFrame(spinButton_->frame());
}

void KWSpinnerView::didMoveToSuperview() {
  View::didMoveToSuperview();
  reloadData();
}

bool KWSpinnerView::isTurning() const {
  // The speed is still 0 between the start and the first frame, so a valid link counts as turning
  // too.
  return currentSpeed_ > 0 || (displayLink_ && displayLink_->isValid());
}

double KWSpinnerView::sliceAngle() const {
  // Eight entries give pi/4 each. An empty wheel yields a full turn, which avoids a division by
  // zero.
  return totalCount_ ? kTwoPi / static_cast<double>(totalCount_) : kTwoPi;
}

void KWSpinnerView::reloadData() {
  // Rebuilding mid-spin could change the count that the target index and the stopping angles are
  // based on.
  if (frame() == Rect{} || isTurning()) return;
  for (auto& slice : slices_) slice->removeFromSuperview();
  slices_.clear();
  auto delegate = delegate_.lock();
  if (!delegate) {
    // Without a delegate there are no slices, and a zero count makes taps on the board do nothing.
    totalCount_ = 0;
    return;
  }
  totalCount_ = delegate->spinnerTotalEntriesCount();
  const double s = sliceAngle();
  const double inset = kwThemesOf(this)->app()->module<KWThemeLuckyDraw>()->spinnerSliceOuterBorder();
  const Rect sliceFrame = bounds().insetBy(inset, inset);
  slices_.reserve(totalCount_);
  for (uint64_t i = 0; i < totalCount_; ++i) {
    const auto color = delegate->spinnerEntryBackgroundColorAtIndex(i);
    const auto url = delegate->spinnerEntryImageURLAtIndex(i);
    auto slice = KWSpinnerSliceView::create(sliceFrame, color, s);
    if (url) slice->setIconURL(*url);
    slices_.push_back(slice);
    boardView_->addSubview(slice);
    // Slice 0 stays at 12 o'clock and the others follow clockwise: of 8, slice 2 is turned by pi/2
    // and sits at 3 o'clock.
    slice->setTransform(platform::ui::AffineTransform::rotation(static_cast<double>(i) * s));
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void KWSpinnerView::setState(KWSpinnerState state) {
  state_ = state;
  // The delegate is told on every call, even when the state is the same as before.
  if (auto delegate = delegate_.lock()) delegate->didChangeState();
}

void KWSpinnerView::startSpinning() {
  setState(KWSpinnerStateSpinning);
  setupAnimationTimer();
}

void KWSpinnerView::setupAnimationTimer() {
  // Forgets the last spin's target; otherwise the board would begin to stop for it on reaching top
  // speed.
  stopAtIndex_ = kNoTarget;
  currentSpeed_ = 0;
  std::uniform_int_distribution<int> thousandth(0, 999);
  // Top speed is 8pi to 8pi + 0.999 radians a second, about four turns, and the braking rate is
  // 3pi to 3pi + 0.999 per second squared. The random part varies how long a spin lasts.
  maxSpeed_ = 8 * std::numbers::pi + thousandth(random_) / 1000.0;
  deceleration_ = 3 * std::numbers::pi + thousandth(random_) / 1000.0;
  // A link left over from an earlier start would turn the board a second time in each frame.
  if (displayLink_) displayLink_->invalidate();
  // The link refers to the wheel without keeping it: a wheel that goes away
  // mid-spin ends its link rather than turning on unseen.
  auto weak = platform::weakSelf(this);
  displayLink_ = platform::ui::DisplayLink::create([weak](platform::ui::DisplayLink& link) {
    if (auto self = weak.lock()) {
      self->didTriggerAnimationTimer(link.duration());
    } else {
      link.invalidate();
    }
  });
  displayLink_->addToRunLoop();
  mode_ = KWSpinnerModeAccelerate;
}

void KWSpinnerView::didTriggerAnimationTimer(double dt) {
  if (mode_ == KWSpinnerModeAwaitStop) {
    const double theta = boardAngle();
    auto inWindow = [this](double a) { return a >= decelerateAngleMin_ && a <= decelerateAngleMax_; };
    // The window may reach past a full turn while the board angle does not, so the angle is also
    // tried one turn on. For a window of 6.24 to 6.95, a board at 0.1 matches as 6.38.
    if (inWindow(theta) || inWindow(theta + kTwoPi)) mode_ = KWSpinnerModeDecelerate;
  }
  const double previous = currentSpeed_;
  if (mode_ == KWSpinnerModeAccelerate) {
    // Speeding up is four times as quick as braking: about 0.67 seconds to reach 8pi, against 2.7
    // to stop from it.
    currentSpeed_ += dt * 4 * deceleration_;
  } else if (mode_ == KWSpinnerModeDecelerate) {
    currentSpeed_ -= dt * deceleration_;
  }
  // The clamp lands on the limits exactly, which the equality test for top speed below relies on.
  currentSpeed_ = std::clamp(currentSpeed_, 0.0, maxSpeed_);
  if (currentSpeed_ == maxSpeed_ && stopAtIndex_ != kNoTarget) {
    stopAtIndex(stopAtIndex_);
    if (!isTurning()) return;  // an index off the board ended the spin
  }
  const double v = currentSpeed_;
  // The mean of the old and new speeds gives the distance covered under steady acceleration.
  double step = dt * (previous + v) / 2;
  if (mode_ == KWSpinnerModeDecelerate && totalCount_ > 0 && stopAtIndex_ < totalCount_) {
    const double n = static_cast<double>(totalCount_);
    // Where the board would come to rest if left alone: this frame's angle plus the braking
    // distance v * v / (2 * deceleration).
    const double rest = normalisedAngle(normalisedAngle(angle_ + step) + v * v / (2 * deceleration_));
    // The board angle that puts the chosen slice's centre at the top. For slice 2 of 8 it is 6/8
    // of a turn, which adds to the slice's own 2/8 to make a full one.
    const double target = normalisedAngle((n - static_cast<double>(stopAtIndex_)) * kTwoPi / n);
    double correction = target - rest;
    if (correction < 0) correction += kTwoPi;
    // The correction is shared among the frames still to come and worked out anew in each. The
    // 0.01 keeps the count at 1 or more, so the last frame, where v is 0, takes up the whole
    // remainder.
    const double framesLeft = std::ceil(v / (dt * deceleration_) + 0.01);
    step += correction / framesLeft;
  }
  setBoardAngle(angle_ + step);
  // Reported after the last turn, so that the data source sees the board at rest.
  if (currentSpeed_ <= 0) endSpin();
}

void KWSpinnerView::endSpin() {
  // Speed and link are cleared before the delegate hears of the stop, so the wheel no longer
  // counts as turning and the delegate can reload it from the callback.
  currentSpeed_ = 0;
  if (displayLink_) displayLink_->invalidate();
  setState(KWSpinnerStateStopped);
  if (auto delegate = delegate_.lock()) delegate->spinnerDidStopSpinning(*this);
}

void KWSpinnerView::stopAtIndex(uint64_t index) {
  // No slice to steer to: the spin ends at once at slice 0, so that it always ends.
  if (totalCount_ == 0 || index >= totalCount_) {
    if (!isTurning()) return;
    stopAtIndex_ = index;
    setBoardAngle(0);
    endSpin();
    return;
  }
  // Below top speed the index is just remembered; the frame handler calls this method again once
  // that speed is reached.
  if (currentSpeed_ != maxSpeed_) {
    stopAtIndex_ = index;
    return;
  }
  // The braking window has been set for an earlier index, so a later one is ignored while waiting
  // for it.
  if (mode_ == KWSpinnerModeAwaitStop) return;
  stopAtIndex_ = index;
  const double s = sliceAngle();
  const double n = static_cast<double>(totalCount_);
  const float fraction = static_cast<float>((n - static_cast<double>(index) - 0.5) / n);
  // Steps back from the near edge of the target slice by the braking distance. For slice 2 of 8 at
  // 8pi and 3pi that is 0.6875 minus 5.333 turns, brought into range as 0.354 turns or 2.23
  // radians.
  double g = static_cast<double>(fraction) * kTwoPi - maxSpeed_ * maxSpeed_ / (2 * deceleration_);
  while (g < 0) g += kTwoPi;
  while (g > kTwoPi) g -= kTwoPi;
  // Braking may begin within the middle 90 percent of one slice's width, which is 2.26 to 2.97 in
  // the same example.
  decelerateAngleMin_ = g + 0.05 * s;
  decelerateAngleMax_ = g + 0.95 * s;
  mode_ = KWSpinnerModeAwaitStop;
}

void KWSpinnerView::stopImmediately() {
  // The board stays at whatever angle it has, and the delegate is still told that the spin
  // stopped.
  endSpin();
}

void KWSpinnerView::resetBoardAngle() {
  setBoardAngle(0);
}

double KWSpinnerView::boardAngle() const {
  // The board's rotation as last set (the transform holds no other).
  return angle_;
}

void KWSpinnerView::setBoardAngle(double angle) {
  // The stored angle and the transform change together here; the frame steps read the first and
  // the screen shows the second.
  angle_ = normalisedAngle(angle);
  boardView_->setTransform(platform::ui::AffineTransform::rotation(angle_));
}

double KWSpinnerView::currentAngle() const {
  const auto& t = boardView_->transform();
  // Read back from the transform, this lies between -pi and pi, so a board angle of 3pi/2 comes
  // out as -pi/2.
  return std::atan2(t.b, t.a);
}

double KWSpinnerView::centerAngleForIndex(int64_t index) const {
  // Measured from the rightward axis, hence the quarter turn taken off: with the board at 0, slice
  // 2 of 8 gives 0, which is 3 o'clock.
  return currentAngle() + static_cast<double>(index) * sliceAngle() - std::numbers::pi / 2;
}

void KWSpinnerView::showSpinIsDisabled(bool disabled) {
  setState(disabled ? KWSpinnerStateDisabled : KWSpinnerStateReady);
  hideCountDown();
  hideRefresh();
  // The button accepts taps in both cases; the argument affects just the state reported to the
  // delegate.
  spinButton_->setEnabled(true);
  setNeedsLayout();
}

void KWSpinnerView::hideSpin() {
  // Disabling leaves the button in view with its empty picture, behind the count-down or refresh
  // title.
  spinButton_->setEnabled(false);
}

void KWSpinnerView::showCountDown(double seconds, std::weak_ptr<KWSpinnerCountDownDelegate> delegate) {
  setState(KWSpinnerStateCountDown);
  hideSpin();
  hideRefresh();
  countDown_->setHidden(false);
  // The delegate has to be in place first, because setting zero seconds reports the end straight
  // away.
  countDown_->setDelegate(std::move(delegate));
  countDown_->setFuture(seconds);
  countDown_->startCountDown();
  setNeedsLayout();
}

void KWSpinnerView::hideCountDown() {
  countDown_->stopCountDown();
  countDown_->setHidden(true);
}

void KWSpinnerView::showRefresh() {
  setState(KWSpinnerStateRefresh);
  hideSpin();
  hideCountDown();
  refreshButton_->setHidden(false);
  setNeedsLayout();
}

void KWSpinnerView::hideRefresh() {
  refreshButton_->setHidden(true);
}

void KWSpinnerView::didTapSpinButton() {
  // Both buttons arrive here, and taps during a spin are dropped.
  if (isTurning()) return;
  if (auto delegate = delegate_.lock()) delegate->spinnerDidTapSpinButton(*this);
}

void KWSpinnerView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
  if (isTurning() || touches.empty()) {
    View::touchesBegan(touches, event);
    return;
  }
  const Point p = touches.front()->locationInView(this);
  const double cx = bounds().midX();
  const double cy = bounds().midY();
  const double dx = p.x - cx;
  const double dy = p.y - cy;
  // Ignores taps on the button, at or beyond the tap radius, on an empty wheel and at the exact
  // centre, where the slope below would be 0 / 0.
  if (spinButton_->frame().contains(p) || dx * dx + dy * dy >= kTapRadius * kTapRadius || totalCount_ == 0 ||
      (dx == 0 && dy == 0))
    return;
  // Turns the tap into a clockwise angle from 12 o'clock. The arctangent covers half a circle, so
  // the side of the centre picks the offset: directly right gives pi/2, directly left 3pi/2.
  const double phi =
      std::atan((cy - p.y) / (cx - p.x)) + (p.x > cx ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2);
  const double s = sliceAngle();
  // Half a slice is added because slice 0 is centred on the top, and the board's turn is taken
  // off. At 3 o'clock on an unturned wheel of 8, 5pi/8 divided by pi/4 is 2.5, so slice 2.
  const double d = normalisedAngle(phi + s / 2 - boardAngle());
  // Rounding could bring the quotient up to the slice count, so the index is held to the last
  // slice.
  const auto index = std::min<uint64_t>(static_cast<uint64_t>(std::floor(d / s)), totalCount_ - 1);
  if (auto delegate = delegate_.lock()) delegate->spinnerDidTapAtIndex(*this, index);
}

}  // namespace tolvan
