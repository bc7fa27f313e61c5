#include "ui/views/KWLoadingHUDView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/UiNotifications.h"

namespace tolvan {

namespace {
constexpr const char* kSpinKey = "rotationAnimation";
}

KWLoadingHUDView::KWLoadingHUDView(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::clear());
  ring_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("ele_ic_loading"));
  addSubview(ring_);
  startSpin();
}

KWLoadingHUDView::~KWLoadingHUDView() {
  stopSpin();
}

void KWLoadingHUDView::startSpin() {
  auto spin = std::make_shared<platform::ui::BasicAnimation>("transform.rotation.z");
  spin->toValue = static_cast<double>(static_cast<float>(2 * M_PI));
  spin->setDuration(2);
  spin->setCumulative(true);
  spin->setRepeatCount(platform::ui::Animation::kRepeatForever);
  ring_->layer()->addAnimation(spin, kSpinKey);
}

void KWLoadingHUDView::stopSpin() {
  ring_->layer()->removeAllAnimations();
}

bool KWLoadingHUDView::isSpinning() const {
  return ring_->layer()->animationForKey(kSpinKey) != nullptr;
}

void KWLoadingHUDView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double side = std::min(b.width(), b.height());
  ring_->setFrame({(b.width() - side) / 2, (b.height() - side) / 2, side, side});
}

void KWLoadingHUDView::didMoveToWindow() {
  // On screen, the spin starts again each time the app comes back (the
  // system drops running animations in the background); the observer is
  // bound weakly, since the view is owned by then.
  if (!window()) {
    becomeActive_.dispose();
    return;
  }
  startSpin();
  becomeActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr,
      [weak = platform::weakSelf(this)](const platform::Notification&) {
        if (auto me = weak.lock()) me->startSpin();
      });
}

}  // namespace tolvan
