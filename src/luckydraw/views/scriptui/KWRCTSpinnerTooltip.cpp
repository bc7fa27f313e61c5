/*
 * Sizes the bubble to its text and plays its short life: the zoom's completion starts a timer, and
 * the timer starts the fade. The callbacks hold the bubble weakly, so none of them keeps it alive.
 * To show it again, the caller first ends the old sequence with removeAnimations and then restores
 * alpha and visibility, because a completed fade leaves the bubble transparent and hidden.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerTooltip.h"

#include "platform/foundation/WeakSelf.h"

#include <chrono>

#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

KWRCTSpinnerTooltip::KWRCTSpinnerTooltip() : textLabel_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(colorFromHexString("2A2E38").value_or(platform::ui::Color::black()));
  layer()->setCornerRadius(5);
  setUserInteractionEnabled(false);
  textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  textLabel_->setFont(KWTheme::fontOfSize(11));
  textLabel_->setTextColor(colorFromHexString("D2D5D8").value_or(platform::ui::Color::whiteColor()));
  textLabel_->setNumberOfLines(0);
  textLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  textLabel_->setPreferredMaxLayoutWidth(80);
  addSubview(textLabel_);
}

void KWRCTSpinnerTooltip::setText(std::string text) {
  text_ = std::move(text);
  textLabel_->setText(text_);
  setNeedsLayout();
}

// The 20 added here are the 10 points per side that layoutSubviews takes off again; the two must
// change together. A label that fits in 60 by 26 gives a bubble of 80 by 46.
platform::ui::Size KWRCTSpinnerTooltip::sizeThatFits(platform::ui::Size size) const {
  const auto fit = textLabel_->sizeThatFits({std::min(80.0, size.width), size.height});
  return {fit.width + 20, fit.height + 20};
}

void KWRCTSpinnerTooltip::layoutSubviews() {
  View::layoutSubviews();
  textLabel_->setFrame(bounds().insetBy(10, 10));
}

void KWRCTSpinnerTooltip::animateZoom() {
  auto zoom = std::make_shared<platform::ui::KeyframeAnimation>("transform.scale");
  zoom->values = {0.0, 0.885, 1.275, 1.0};
  // Key times are fractions of 0.2 s: the bubble reaches 0.885 at 35 ms, overshoots to 1.275 at 64
  // ms and settles to full size at 200 ms.
  zoom->keyTimes = {0, 0.175, 0.32, 1};
  zoom->setDuration(kZoomDuration);
  auto weak = platform::weakSelf(this);
  zoom->setCompletion([weak](bool) {
    // Finished or not, the bubble stays a second, fully shown, then fades out.
    auto self = weak.lock();
    if (!self) return;
    // A timer left from an earlier pop would fade the bubble too soon, so it is cancelled before
    // the new one takes its place.
    if (self->fadeTimer_) self->fadeTimer_->invalidate();
    self->fadeTimer_ = platform::Timer::scheduledWeak<KWRCTSpinnerTooltip>(
        self, std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kFadeDelay)),
        false, [](KWRCTSpinnerTooltip& tooltip, platform::Timer&) { tooltip.fadeOut(); });
  });
  layer()->addAnimation(zoom, kZoomKey);
}

void KWRCTSpinnerTooltip::fadeOut() {
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      kFadeDuration,
      [weak] {
        if (auto s = weak.lock()) s->setAlpha(0);
      },
      [weak](bool finished) {
        auto s = weak.lock();
        // A fade that was cut short does not hide the bubble, which may already be showing another
        // slice's name.
        if (s && finished) s->setHidden(true);
      },
      0, 3);
}

void KWRCTSpinnerTooltip::removeAnimations() {
  if (fadeTimer_) fadeTimer_->invalidate();
  fadeTimer_.reset();
  layer()->removeAllAnimations();
}

KWRCTSpinnerTooltip::~KWRCTSpinnerTooltip() {
  if (fadeTimer_) fadeTimer_->invalidate();
}

}  // namespace tolvan
