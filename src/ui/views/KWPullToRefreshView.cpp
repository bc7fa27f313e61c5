#include "ui/views/KWPullToRefreshView.h"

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
}  // namespace

KWPullToRefreshView::KWPullToRefreshView(const platform::ui::Rect& frame) : KWPullToRefreshIndicator(frame) {
  auto& assets = platform::ui::ImageAssets::shared();
  ring_ = std::make_shared<platform::ui::ImageView>(assets.named("ele_ic_pull_refresh_ring"));
  if (!ring_->image()) ring_->setFrame({0, 0, kFallbackImageHeight, kFallbackImageHeight});
  auto indicator = assets.named("ele_ic_pull_refresh");
  imageHeight_ = indicator ? indicator->size().height : kFallbackImageHeight;
  addSubview(ring_);
}

double KWPullToRefreshView::requiredHeight() const { return imageHeight_ + kPadding; }

void KWPullToRefreshView::setState(int64_t state) {
  state_ = state;
  if (state == KWPullToRefreshStateNormal) {
    stopAnimating();
  } else if (state == KWPullToRefreshStatePulling || state == KWPullToRefreshStateLoading) {
    animateRing();
  }
}

bool KWPullToRefreshView::isAnimating() const { return ring_->layer()->animationForKey(kRotationKey) != nullptr; }

void KWPullToRefreshView::animateRing() {
  if (isAnimating()) return;
  auto spin = std::make_shared<platform::ui::BasicAnimation>("transform.rotation.z");
  spin->fromValue = 0.0;
  spin->toValue = static_cast<double>(6.2831855f);
  spin->setDuration(1);
  spin->setCumulative(true);
  spin->setRepeatCount(platform::ui::Animation::kRepeatForever);
  ring_->layer()->addAnimation(spin, kRotationKey);
}

void KWPullToRefreshView::stopAnimating() { ring_->layer()->removeAllAnimations(); }

void KWPullToRefreshView::layoutSubviews() {
  View::layoutSubviews();
  ring_->setCenter({bounds().width() / 2, bounds().height() / 2});
}

}  // namespace tolvan
