/*
 * Plays the icon's frames in half cycles of one second. startAnimating picks the first direction
 * from the current theme, and animateHalf plays the frames once and arms a one-shot timer. When it
 * fires, the callback reports the half cycle, flips the direction and calls animateHalf again.
 */
#include "ui/theme/KWThemeChangeIconView.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWTimerSignals.h"

namespace tolvan {

KWThemeChangeIconView::KWThemeChangeIconView(const platform::ui::Rect& frame) : View(frame) {
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setFrame({{0, 0}, frame.size});
  addSubview(imageView_);
  // The index is padded to two digits, so 7 gives "switch_animation_07". A frame that is not found
  // is skipped, leaving a shorter list in the same order.
  for (unsigned i = 0; i < 25; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "switch_animation_%02u", i);
    if (auto image = platform::ui::ImageAssets::shared().named(name)) animationImages_.push_back(image);
  }
}

std::shared_ptr<KWThemeChangeIconView> KWThemeChangeIconView::create(const platform::ui::Rect& frame) {
  return std::make_shared<KWThemeChangeIconView>(frame);
}

KWThemeChangeIconView::~KWThemeChangeIconView() {
  timer_.dispose();
  didCompleteCycle_.sendCompleted();
}

void KWThemeChangeIconView::layoutSubviews() {
  View::layoutSubviews();
  imageView_->setFrame(bounds());
}

void KWThemeChangeIconView::startAnimating() {
  state_ = kwThemesOf(this)->currentThemeType() != KWThemeTypeDark ? 1 : 0;
  animateHalf();
}

void KWThemeChangeIconView::animateHalf() {
  auto frames = animationImages_;
  // Reverses the local copy, so animationImages_ keeps its forward order for the next half.
  if (state_ != 0) std::reverse(frames.begin(), frames.end());
  imageView_->setAnimationImages(std::move(frames));
  imageView_->setAnimationDuration(1);
  imageView_->setAnimationRepeatCount(1);
  imageView_->startAnimating();

  // Drops a timer still pending from an earlier start; otherwise two chains would flip state_ in
  // turn.
  timer_.dispose();
  // The callback holds the view weakly, so a pending timer does not keep it alive.
  auto weak = platform::weakSelf(this);
  timer_ = sig_repeatedScheduledTimerWithInterval(1, false).take(1).subscribeNext([weak](const rx::Unit&) {
    auto strong = weak.lock();
    if (!strong) return;
    // Sent before the flip, so a subscriber that reads state() here sees the direction just
    // played.
    strong->didCompleteCycle_.sendNext(rx::Unit{});
    strong->state_ = strong->state_ == 0 ? 1 : 0;
    strong->animateHalf();
  });
}

void KWThemeChangeIconView::stopAnimating() {
  imageView_->stopAnimating();
}

}  // namespace tolvan
