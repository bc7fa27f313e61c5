/*
 * Holds a gradient layer beneath the view's other layers, swapping it on request and resizing it
 * to the bounds at each layout pass.
 */
#include "ui/views/KWGradientView.h"

#include "platform/ui/GradientLayer.h"

namespace tolvan {

KWGradientView::KWGradientView() : View(platform::ui::Rect{}) {
  setBackgroundColor(platform::ui::Color::clear());
}

void KWGradientView::updateWithGradient(std::shared_ptr<platform::ui::GradientLayer> g) {
  if (gradient_) gradient_->removeFromSuperlayer();
  gradient_ = std::move(g);
  // A null gradient just removes the old one.
  if (!gradient_) return;
  gradient_->setFrame(bounds());
  layer()->insertSublayer(gradient_, 0);
}

void KWGradientView::layoutSubviews() {
  View::layoutSubviews();
  if (gradient_) gradient_->setFrame(bounds());
}

}  // namespace tolvan
