/*
 * Nests a middle view and a centre view inside this view's own border. The constructor sets
 * colours and border widths, while layoutSubviews works out insets and corner radii, because these
 * depend on the size.
 */
#include "ui/views/KWSliderCircle.h"

#include <algorithm>

#include "platform/ui/Layer.h"

namespace tolvan {

using platform::ui::Rect;

KWSliderCircle::KWSliderCircle(KWSliderCircleConfig config) : View(Rect{}), config_(std::move(config)) {
  setBackgroundColor(platform::ui::Color::clear());
  layer()->setBorderColor(config_.outerColor);
  layer()->setBorderWidth(config_.outerWidth);
  mid_ = std::make_shared<View>();
  mid_->layer()->setBorderColor(config_.midColor);
  mid_->layer()->setBorderWidth(config_.midWidth);
  addSubview(mid_);
  center_ = std::make_shared<View>();
  center_->setBackgroundColor(config_.centerColor);
  addSubview(center_);
}

void KWSliderCircle::layoutSubviews() {
  View::layoutSubviews();
  auto round = [](View& v, const Rect& frame) {
    v.setFrame(frame);
    v.layer()->setCornerRadius(std::min(frame.width(), frame.height()) / 2);
  };
  const Rect b = bounds();
  layer()->setCornerRadius(std::min(b.width(), b.height()) / 2);
  const double o = config_.outerWidth;
  // The centre clears both rings: at 20 pt with widths 1 and 5, the middle view is 18 pt wide and
  // the centre 20 − 2 × 6 = 8 pt.
  const double m = o + config_.midWidth;
  round(*mid_, b.inset({o, o, o, o}));
  round(*center_, b.inset({m, m, m, m}));
}

}  // namespace tolvan
