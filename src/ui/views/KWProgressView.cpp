/*
 * Rounds the layer's corners and clips the bar's contents to them.
 */
#include "ui/views/KWProgressView.h"

#include "platform/ui/Layer.h"

namespace tolvan {

KWProgressView::KWProgressView() {
  layer()->setCornerRadius(6);
  setClipsToBounds(true);
}

}  // namespace tolvan
