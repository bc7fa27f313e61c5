/*
 * Counts down to a fixed deadline on the monotonic clock with a chain of one-second timers.
 * Setting the seconds fixes the deadline and must come before starting; each tick then works out
 * the time left, updates the label and schedules the next tick. Reaching zero is noticed while the
 * text is being made, which stops the timer and tells the delegate. Losing the window pauses the
 * count until the view is back in one, whereas being hidden ends it until it is started again.
 */
#include "luckydraw/views/native/KWSpinnerCountDownView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"
#include "util/KWLog.h"

namespace tolvan {

std::shared_ptr<KWSpinnerCountDownView> KWSpinnerCountDownView::create() {
  return std::make_shared<KWSpinnerCountDownView>();
}

KWSpinnerCountDownView::KWSpinnerCountDownView()
    : titleLabel_(std::make_shared<platform::ui::Label>()),
      timeLabel_(std::make_shared<platform::ui::Label>()) {
  titleLabel_->setText(kwPhraseOf(this, "ky_lbl_luckydraw_countdown_text"));
  titleLabel_->setFont(KWTheme::fontOfSize(13));
  titleLabel_->setTextColor(colorFromHexString("8b8b8b").value_or(platform::ui::Color::black()));
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  timeLabel_->setFont(KWTheme::fontOfSize(24));
  timeLabel_->setTextColor(colorFromHexString("333333").value_or(platform::ui::Color::black()));
  timeLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  timeLabel_->setAccessibilityIdentifier("KWSpinnerCountDownView.time");
  addSubview(titleLabel_);
  addSubview(timeLabel_);
}

KWSpinnerCountDownView::~KWSpinnerCountDownView() {
  if (timer_) timer_->invalidate();
}

void KWSpinnerCountDownView::setFuture(double seconds) {
  stopCountDown();
  future_ = seconds;
  remaining_ = seconds;
  // The cap keeps the conversion to clock units in range: 1e9 seconds is 1e18 nanoseconds, which
  // still fits a signed 64-bit count. A non-finite value puts the deadline at the present moment.
  const double ahead = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
  deadline_ = platform::clock().monotonicNow() +
              std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(ahead));
  // With zero or fewer seconds this already tells the delegate, before any start.
  timeLabel_->setText(timeString());
  setNeedsLayout();
}

bool KWSpinnerCountDownView::isCounting() const {
  return timer_ && timer_->isValid();
}

void KWSpinnerCountDownView::startCountDown() {
  stopCountDown();
  if (remaining_ <= 0) return;  // already ended when it was set
  scheduleTick();
}

// Waits for a single tick, which schedules its successor: 2.4 seconds left gives waits of about 1,
// 1 and 0.4.
void KWSpinnerCountDownView::scheduleTick() {
  // A tick a second, the last one exactly at the deadline.
  const double next = std::clamp(remaining_, 0.0, 1.0);
  auto self = platform::sharedSelf(this);
  timer_ = platform::Timer::scheduledWeak<KWSpinnerCountDownView>(
      self, std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(next)), false,
      [](KWSpinnerCountDownView& view, platform::Timer&) { view.tick(); });
}

void KWSpinnerCountDownView::tick() {
  // Off the screen, hidden, or on a hidden wheel: the count stops. A screen
  // left (another tab, a pushed screen) keeps its views but no window: the
  // count waits there for the screen to come back, rather than tick for
  // nobody every second.
  if (!window()) {
    stopCountDown();
    // Must follow the stop, which clears this flag.
    pausedOffWindow_ = remaining_ > 0;
    return;
  }
  if (!superview() || isHidden() || superview()->isHidden()) {
    stopCountDown();
    return;
  }
  // Measured against the deadline rather than reduced by one, so delays do not add up: a first
  // tick 0.3 late on a count of 10 leaves 8.7 and shows 00:00:08.
  remaining_ = std::chrono::duration<double>(deadline_ - platform::clock().monotonicNow()).count();
  if (remaining_ < 0) remaining_ = 0;
  // Kept in a variable because making the text has a side effect: at zero, a second call would
  // tell the delegate again.
  const std::string text = timeString();
  timeLabel_->setText(text);
  KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "updateCountDown", KWLogLevelInfo,
                       "update count down : %@", text);
  setNeedsLayout();
  if (remaining_ > 0) scheduleTick();
}

void KWSpinnerCountDownView::didMoveToWindow() {
  if (!window() || !pausedOffWindow_) return;
  pausedOffWindow_ = false;
  // Ticking at once refreshes the stale label, and ends the count here if the deadline passed
  // while the view was away.
  tick();
}

void KWSpinnerCountDownView::stopCountDown() {
  // An explicit stop also cancels a pause, so coming back to a window does not revive the count.
  pausedOffWindow_ = false;
  if (timer_ && timer_->isValid()) timer_->invalidate();
  timer_.reset();
}

std::string KWSpinnerCountDownView::timeString() {
  if (remaining_ <= 0) finish();
  return formatRemaining(remaining_);
}

void KWSpinnerCountDownView::finish() {
  stopCountDown();
  if (auto delegate = delegate_.lock()) delegate->didStopCountDown();
}

std::string KWSpinnerCountDownView::formatRemaining(double remaining) {
  if (!std::isfinite(remaining)) remaining = 0;
  // Each unit is what the larger ones leave, rounded down: 3725.9 gives 1, 2 and 5, shown as
  // 01:02:05. Hours are not wrapped at 24 and can take more than two digits.
  const double hours = std::floor(std::max(remaining / 3600, 0.0));
  const double minutes = std::floor(std::max((remaining - 3600 * hours) / 60, 0.0));
  const double seconds = std::floor(std::max(remaining - 3600 * hours - 60 * minutes, 0.0));
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(std::min(hours, 1e12)),
                static_cast<long long>(minutes), static_cast<long long>(seconds));
  return text;
}

void KWSpinnerCountDownView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto title = titleLabel_->sizeThatFits({b.width(), b.height()});
  const auto time = timeLabel_->sizeThatFits({b.width(), b.height()});
  // The caption ends at the vertical middle and the time begins there.
  titleLabel_->setFrame({{(b.width() - title.width) / 2, b.midY() - title.height}, title});
  timeLabel_->setFrame({{(b.width() - time.width) / 2, b.midY()}, time});
}

}  // namespace tolvan
