/*
 * Shows the cooldown as two centred lines of text inside one container. Each setRemainingTime
 * stores the seconds, rewrites the time label and asks for a new layout, which measures both
 * labels again and centres them as a block. The view runs no clock of its own, so the time moves
 * only when its owner passes a new value.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerCountdownView.h"

#include <algorithm>

#include "luckydraw/views/native/KWSpinnerCountDownView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

KWRCTSpinnerCountdownView::KWRCTSpinnerCountdownView()
    : labelContainer_(std::make_shared<platform::ui::View>()),
      nextChance_(std::make_shared<platform::ui::Label>()),
      countdown_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(colorWithRGBHex("1E1E20", 0.5).value_or(platform::ui::Color::white(0, 0.5)));
  setClipsToBounds(true);
  labelContainer_->setUserInteractionEnabled(false);
  nextChance_->setFont(KWTheme::boldFontOfSize(16));
  nextChance_->setTextColor(platform::ui::Color::whiteColor());
  nextChance_->setText(kwPhraseOf(this, "ky_lbl_luckydraw_countdown_text"));
  countdown_->setFont(KWTheme::boldFontOfSize(40));
  countdown_->setTextColor(platform::ui::Color::whiteColor());
  // Shown until the first setRemainingTime replaces it; remainingTime() reports 0 meanwhile.
  countdown_->setText("08:00:00");
  countdown_->setAccessibilityIdentifier("KWRCTSpinnerCountdownView.time");
  addSubview(labelContainer_);
  labelContainer_->addSubview(nextChance_);
  labelContainer_->addSubview(countdown_);
}

void KWRCTSpinnerCountdownView::setRemainingTime(double seconds) {
  remainingTime_ = seconds;
  countdown_->setText(timeStringWithRemainingTime(seconds));
  // The new text may be wider or narrower than the old, so the block has to be centred again.
  setNeedsLayout();
}

std::string KWRCTSpinnerCountdownView::timeStringWithRemainingTime(double seconds) {
  return KWSpinnerCountDownView::formatRemaining(seconds);
}

void KWRCTSpinnerCountdownView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto top = nextChance_->sizeThatFits({b.width(), b.height()});
  const auto time = countdown_->sizeThatFits({b.width(), b.height()});
  // The wider label sets the block's width, capped at the view's. With a view 200 wide and labels
  // of 120 and 170, the block is 170 wide at x = 15, and the narrower label sits at x = 25 inside
  // it.
  const double width = std::min(b.width(), std::max(top.width, time.width));
  const double height = top.height + kLabelGap + time.height;
  labelContainer_->setFrame({(b.width() - width) / 2, (b.height() - height) / 2, width, height});
  nextChance_->setFrame(
      {(width - std::min(top.width, width)) / 2, 0, std::min(top.width, width), top.height});
  countdown_->setFrame({(width - std::min(time.width, width)) / 2, top.height + kLabelGap,
                        std::min(time.width, width), time.height});
}

}  // namespace tolvan
