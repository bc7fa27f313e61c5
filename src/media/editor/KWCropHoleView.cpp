#include "media/editor/KWCropHoleView.h"

#include "platform/ui/DrawContext.h"

namespace tolvan {

KWCropHoleView::KWCropHoleView(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::clear());
}

void KWCropHoleView::drawRect(platform::ui::DrawContext& context, const platform::ui::Rect&) const {
  const auto b = bounds();
  cairo_t* cr = context.cairo();
  // Drawn in a group of its own, so clearing the hole clears only the veil
  // and not the picture under it.
  cairo_save(cr);
  cairo_push_group(cr);
  if (fillColor_) {
    context.setColor(*fillColor_);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_fill(cr);
  }
  const auto& h = transparentRect_;
  if (h.width() > 0 && h.height() > 0) {
    // Copied, not blended: the hole shows what lies under the view.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_rectangle(cr, h.x(), h.y(), h.width(), h.height());
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
