/*
 * Shows one free gift at a time as a coin button that is claimable, counting down or inactive. A
 * status reply enters through updateWithFreeGiftInfo, showNextFreeGift picks the gift, and one of
 * three methods sets the look, the enabled flag and the fade. When a countdown runs out the view
 * does not unlock the gift itself: it asks its owner for a new status, and the next reply moves it
 * on. The enabled flag also steers visibility and the coin's repeated spin.
 */
#include "live/gifts/FreeGiftClaimView.h"

#include "platform/foundation/WeakSelf.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/ui/Animation.h"
#include "platform/ui/ApplicationActivity.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Color;

namespace {

const Color& panelColor() {
  static const Color c = Color::white(0, 0.75);
  return c;
}

platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

// Minutes are not carried into hours: 125 gives 02:05 and 3600 gives 60:00.
std::string minutesSeconds(int64_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(n / 60),
                static_cast<long long>(n % 60));
  return text;
}

}  // namespace

// setUp needs a weak reference to the view, which is not available until a shared_ptr owns it, so
// it cannot be part of the constructor.
std::shared_ptr<FreeGiftClaimView> FreeGiftClaimView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<FreeGiftClaimView>(frame);
  view->setUp();
  return view;
}

FreeGiftClaimView::FreeGiftClaimView(const platform::ui::Rect& frame) {
  setFrame(frame);
  setBackgroundColor(Color::clear());
  setAccessibilityIdentifier("FreeGiftClaimView");
  bgrView_ = std::make_shared<platform::ui::View>();
  bgrView_->setClipsToBounds(true);
  // The decorative subviews take no touches, so a tap anywhere on them goes to the button itself.
  bgrView_->setUserInteractionEnabled(false);
  coinIconView_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("live_ic_livecoins"));
  coinIconView_->setContentMode(platform::ui::ContentMode::Center);
  coinIconView_->setUserInteractionEnabled(false);
  countdownLb_ = std::make_shared<platform::ui::Label>();
  countdownLb_->setTextColor(Color::whiteColor());
  countdownLb_->setTextAlignment(platform::ui::TextAlignment::Center);
  countdownLb_->setFont(KWTheme::fontOfSize(10));
  countdownLb_->setBackgroundColor(panelColor());
  countdownLb_->setHidden(true);
  countdownLb_->setUserInteractionEnabled(false);
  addSubview(bgrView_);
  bgrView_->addSubview(coinIconView_);
  bgrView_->addSubview(countdownLb_);
}

void FreeGiftClaimView::setUp() {
  auto weak = platform::weakSelf(this);
  platform::ui::observeApplicationActivity(lifetime_, weak, &FreeGiftClaimView::notifyDidBecomeActive,
                                           &FreeGiftClaimView::notifyWillResignActive);
}

FreeGiftClaimView::~FreeGiftClaimView() {
  if (countTimer_) countTimer_->invalidate();
  if (spinTimer_) spinTimer_->invalidate();
}

void FreeGiftClaimView::layoutSubviews() {
  Button::layoutSubviews();
  const auto b = bounds();
  const platform::ui::Rect panel{kPanelInset, kPanelInset, std::max(0.0, b.width() - 2 * kPanelInset),
                                 std::max(0.0, b.height() - 2 * kPanelInset)};
  bgrView_->setFrame(panel);
  bgrView_->layer()->setCornerRadius(panel.height() / 2);
  coinIconView_->setFrame({0, 0, panel.width(), panel.height()});
  countdownLb_->setFrame({0, 0, panel.width(), panel.height()});
}

void FreeGiftClaimView::updateWithFreeGiftInfo(const KWTVChannelFreeGiftByViewingStatusReply& reply,
                                               uint64_t channelID) {
  setHidden(false);
  // Without a list the previous channel ID and gifts stay stored; only the look becomes inactive.
  if (!reply.freeGifts) return showFreeGiftInactive();
  channelID_ = channelID;
  freeGiftList_ = reply.freeGifts;
  // showNextFreeGift adds one before it searches, so -1 makes it start at the first gift.
  currentGiftIndex_ = -1;
  showNextFreeGift();
}

// Needs freeGiftList_ to be set. The search goes on from the gift after the current one, and list
// order decides: for a claimed gift, one with 90 seconds left and an available one, it counts down
// the second and does not reach the third. An unlocked gift that is neither available nor has time
// left is passed over too.
void FreeGiftClaimView::showNextFreeGift() {
  currentGiftIndex_ += 1;
  const auto& list = *freeGiftList_;
  for (auto i = static_cast<size_t>(currentGiftIndex_); i < list.size(); ++i) {
    const auto& gift = list[i];
    if (gift.isLocked || gift.isClaimed) {
#ifndef NDEBUG
      std::puts("This free gift item is locked or claimed, ignore it for now");
#endif
      continue;
    }
    if (gift.isAvailable) {
      currentGiftIndex_ = static_cast<int64_t>(i);
      return showFreeGiftClaimable();
    }
    if (gift.timeRemaining != 0) {
      currentGiftIndex_ = static_cast<int64_t>(i);
      return startFreeGiftCountdown(gift.timeRemaining);
    }
  }
  showFreeGiftInactive();
}

void FreeGiftClaimView::stopCountdown() {
  if (countTimer_) countTimer_->invalidate();
  // startFreeGiftCountdown creates a timer only when this pointer is empty, so invalidating
  // without the reset would leave later countdowns standing still.
  countTimer_.reset();
}

void FreeGiftClaimView::showFreeGiftClaimable() {
  state_ = State::claimable;
  stopCountdown();
  bgrView_->setBackgroundColor(panelColor());
  coinIconView_->setAlpha(1);
  countdownLb_->setHidden(true);
  setEnabled(true);
  if (canShowClaimView && canShowClaimView()) updateVisibility(true, true, false);
  scheduleCoinSpin();
}

void FreeGiftClaimView::startFreeGiftCountdown(int64_t n) {
  state_ = State::countingDown;
  // A running timer is kept when a new status arrives, so repeated updates never leave two timers
  // taking seconds off the same count.
  if (!countTimer_) {
    auto weak = platform::weakSelf(this);
    countTimer_ = platform::Timer::scheduled(seconds(1), true, [weak](platform::Timer& timer) {
      if (auto self = weak.lock())
        self->tick();
      else
        timer.invalidate();
    });
  }
  remainingTimeCount_ = n;
  // Forgets the last request, so this countdown can ask as soon as it reaches zero, even within
  // the waiting time of the one before.
  lastStatusAsk_.reset();
  bgrView_->setBackgroundColor(Color::clear());
  countdownLb_->setHidden(false);
  // Must come before the fade: updateVisibility ignores an unforced hide while the button is
  // enabled.
  setEnabled(false);
  coinIconView_->setAlpha(1);
  countdownLb_->setText(minutesSeconds(n));
  // The view fades out unless the owner has set the callback and it returns false; with no
  // callback it hides.
  if (!(shouldHideInactiveClaimView && !shouldHideInactiveClaimView())) updateVisibility(false, true, false);
}

// From 3 the label goes to 00:02 and 00:01, and the next tick asks for the status. The timer keeps
// running after that, so the count drops below zero and each further tick tries again through
// askForStatus.
void FreeGiftClaimView::tick() {
  remainingTimeCount_ -= 1;
  if (remainingTimeCount_ > 0) {
    countdownLb_->setText(minutesSeconds(remainingTimeCount_));
    return;
  }
  askForStatus();
}

void FreeGiftClaimView::askForStatus() {
  // Once at zero, then at most every 5 s until an update replaces the countdown.
  const auto now = platform::clock().monotonicNow();
  // The monotonic clock keeps this gap right when the device's time is changed.
  if (lastStatusAsk_ && now - *lastStatusAsk_ < seconds(kStatusAskEvery)) return;
  lastStatusAsk_ = now;
  if (shouldRequestStatus) shouldRequestStatus();
}

void FreeGiftClaimView::showFreeGiftInactive() {
  state_ = State::inactive;
  stopCountdown();
  bgrView_->setBackgroundColor(panelColor());
  countdownLb_->setHidden(true);
  setEnabled(false);
  // The dimmed coin is seen when the owner keeps the inactive view on screen; the other two states
  // set it back to full.
  coinIconView_->setAlpha(0.5);
  if (!(shouldHideInactiveClaimView && !shouldHideInactiveClaimView())) updateVisibility(false, true, false);
}

void FreeGiftClaimView::updateVisibility(bool visible, bool animated, bool force) {
  // Protects a claimable gift from being hidden by a routine call; force overrides that.
  if (!visible && !force && isEnabled()) return;
  const double alpha = visible ? 1 : 0;
  if (!animated) return setAlpha(alpha);
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(kFadeSeconds, [weak, alpha] {
    if (auto self = weak.lock()) self->setAlpha(alpha);
  });
}

// Brings back a claimable gift that stayed transparent because canShowClaimView was unset or said
// no when the gift became available.
void FreeGiftClaimView::updateVisibilityIfRequired() {
  if (isEnabled() && alpha() == 0) updateVisibility(true, true, false);
}

void FreeGiftClaimView::notifyDidBecomeActive() {
  if (shouldRequestStatus) shouldRequestStatus();
}

// The count would fall behind while the app is inactive, so it is dropped, and
// notifyDidBecomeActive asks for a new status instead of resuming it.
void FreeGiftClaimView::notifyWillResignActive() {
  stopCountdown();
}

void FreeGiftClaimView::scheduleCoinSpin() {
  // Allows one pending spin at a time, however often the claimable state is set again.
  if (scheduledAnimation_) return;
  scheduledAnimation_ = true;
  auto weak = platform::weakSelf(this);
  spinTimer_ = platform::Timer::scheduled(seconds(kSpinEvery), false, [weak](platform::Timer&) {
    if (auto self = weak.lock()) self->spinCoin();
  });
}

void FreeGiftClaimView::spinCoin() {
  // Cleared first, or the scheduleCoinSpin call at the end would return at once and the coin would
  // turn only one time. A disabled button ends the chain here; showFreeGiftClaimable starts it
  // again.
  scheduledAnimation_ = false;
  if (!isEnabled()) return;
  ++spinCount_;
  // One turn about the vertical axis, fast at first; drawn flat here, so the
  // turn shows as the coin narrowing and widening again.
  auto spin = std::make_shared<platform::ui::BasicAnimation>("transform");
  spin->setTimingFunction(platform::ui::TimingFunction::EaseOut);
  spin->fromValue = platform::ui::AffineTransform::identity();
  spin->toValue = platform::ui::AffineTransform::scale(-1, 1);
  spin->setAutoreverses(true);
  spin->setDuration(0.5);
  coinIconView_->layer()->addAnimation(spin, "");
  scheduleCoinSpin();
}

}  // namespace tolvan
