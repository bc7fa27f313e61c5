/*
 * Centres a square loading ring in a collection cell with 5 points clear above and below, so a
 * 35-point-high cell gets a 25-point ring.
 */
#include "ui/elements/KWLoadingColElement.h"

#include <algorithm>

#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

KWLoadingColElementCell::KWLoadingColElementCell() : hud_(std::make_shared<KWLoadingHUDView>()) {
  contentView().addSubview(hud_);
}

void KWLoadingColElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double side = std::max(0.0, b.height() - 10);
  hud_->setFrame({(b.width() - side) / 2, 5, side, side});
}

}  // namespace tolvan
