/*
 * Keeps a loading ring centred on a clear background; the ring spins from construction, so whoever
 * shows the view need not start it.
 */
#include "live/player/KWTVStreamLoadingView.h"

#include "ui/views/KWGeometry.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

KWTVStreamLoadingView::KWTVStreamLoadingView() : loadingHUD_(std::make_shared<KWLoadingHUDView>()) {
  setBackgroundColor(platform::ui::Color::clear());
  addSubview(loadingHUD_);
  loadingHUD_->startSpin();
}

void KWTVStreamLoadingView::layoutSubviews() {
  View::layoutSubviews();
  centerWithWidth(*loadingHUD_, 50, 50);
}

}  // namespace tolvan
