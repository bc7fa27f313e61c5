/*
 * Starts out with a clear background, so whatever lies behind shows through.
 */
#include "ui/views/KWSegmentView.h"

namespace tolvan {

KWSegmentView::KWSegmentView(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::clear());
}

}  // namespace tolvan
