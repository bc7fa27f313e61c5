/*
 * Shows the refresh state as a ring that turns or stands still. setState stores the number and
 * then starts or removes one animation on the ring's layer, and that animation is itself the
 * record of whether the ring is turning. The ring and the height come from two different pictures,
 * each with its own fallback.
 */
#include "ui/views/KWPullToRefreshView.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

namespace tolvan {

namespace {
// Used when the indicator picture is missing from the assets, so the ring
// still has room above the content.
constexpr double kFallbackImageHeight = 30;

// A grey three-quarter ring (the gap shows the turning) for when the ring
// picture is missing from the assets.
std::shared_ptr<platform::ui::Image> fallbackRing() {
  constexpr int kScale = 2;
  constexpr int kSide = static_cast<int>(kFallbackImageHeight) * kScale;
  auto image = std::make_shared<platform::ui::Image>(kSide, kSide, kScale);
  // In pixels: a side of 60 gives a centre of 30, an outer radius of 26 and an inner one of 20, so
  // the band is 6 pixels, or 3 points, thick.
  const double c = kSide / 2.0, outer = c - 2 * kScale, inner = outer - 3 * kScale;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double r = std::sqrt(dx * dx + dy * dy);
      // With y growing downwards, dx > 0 and dy < 0 is the upper right quarter, which stays empty.
      if (r < inner || r > outer || (dx > 0 && dy < 0)) continue;
      image->setPixel(x, y, {150, 150, 150, 255});
    }
  }
  return image;
}
}  // namespace

KWPullToRefreshView::KWPullToRefreshView(const platform::ui::Rect& frame) : KWPullToRefreshIndicator(frame) {
  auto& assets = platform::ui::ImageAssets::shared();
  auto ringImage = assets.named("ele_ic_pull_refresh_ring");
  ring_ = std::make_shared<platform::ui::ImageView>(ringImage ? ringImage : fallbackRing());
  auto indicator = assets.named("ele_ic_pull_refresh");
  imageHeight_ = indicator ? indicator->size().height : kFallbackImageHeight;
  addSubview(ring_);
}

double KWPullToRefreshView::requiredHeight() const {
  // With the fallback height this is 30 + 20 = 50.
  return imageHeight_ + kPadding;
}

void KWPullToRefreshView::setState(int64_t state) {
  state_ = state;
  if (state == KWPullToRefreshStateNormal) {
    stopAnimating();
  } else if (state == KWPullToRefreshStatePulling || state == KWPullToRefreshStateLoading) {
    animateRing();
  }
}

bool KWPullToRefreshView::isAnimating() const {
  return ring_->layer()->animationForKey(kRotationKey) != nullptr;
}

void KWPullToRefreshView::animateRing() {
  // Pulling is followed by Loading, and both come here; starting again would make the ring jump
  // back to its first angle.
  if (isAnimating()) return;
  auto spin = std::make_shared<platform::ui::BasicAnimation>("transform.rotation.z");
  spin->fromValue = 0.0;
  // One full turn in radians, so the end of each round looks like its start.
  spin->toValue = static_cast<double>(6.2831855f);
  spin->setDuration(1);
  spin->setCumulative(true);
  spin->setRepeatCount(platform::ui::Animation::kRepeatForever);
  ring_->layer()->addAnimation(spin, kRotationKey);
}

void KWPullToRefreshView::stopAnimating() {
  ring_->layer()->removeAllAnimations();
}

void KWPullToRefreshView::layoutSubviews() {
  View::layoutSubviews();
  ring_->setCenter({bounds().width() / 2, bounds().height() / 2});
}

}  // namespace tolvan
