#include "platform/ui/TextDrawing.h"

#include <pango/pangocairo.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/PangoTextSupport.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

namespace {

void drawBackgrounds(cairo_t* cr, const TextLine& line, Point at) {
  line.shown.enumerateRuns({0, line.shown.length()}, [&](const TextAttributes& a, TextRange r) {
    if (a.backgroundColor && a.backgroundColor->a > 0) {
      double x0 = line.offsets[r.location], x1 = line.offsets[r.end()];
      cairo_set_source_rgba(cr, a.backgroundColor->r, a.backgroundColor->g, a.backgroundColor->b,
                            a.backgroundColor->a);
      cairo_rectangle(cr, at.x + x0, at.y, x1 - x0, line.frame.height());
      cairo_fill(cr);
    }
    return true;
  });
}

void drawAttachments(cairo_t* cr, const TextLine& line, Point at, double baseline) {
  line.shown.enumerateRuns({0, line.shown.length()}, [&](const TextAttributes& a, TextRange r) {
    if (a.attachment && a.attachment->image()) {
      Rect b = a.attachment->bounds();
      for (uint32_t i = r.location; i < r.end(); ++i) {
        // Attachment bounds have y up from the baseline.
        drawImage(cr, *a.attachment->image(),
                  Rect(at.x + line.offsets[i] + b.x(), baseline - b.y() - b.height(), b.width(), b.height()));
      }
    }
    return true;
  });
}

}  // namespace

void drawTextLayout(cairo_t* cr, const TextLayout& layout, Point origin) {
  for (const TextLine& line : layout.lines()) {
    if (line.shown.empty()) continue;
    Point at{origin.x + line.frame.x(), origin.y + line.frame.y()};
    double baseline = origin.y + line.baseline;
    drawBackgrounds(cr, line, at);

    auto built = pangotext::buildLayout(line.shown, {0, line.shown.length()}, true);
    cairo_save(cr);
    // The shared context keeps an identity matrix and unhinted metrics:
    // cairo scales the glyphs, and they land where layout measured them.
    // (Giving the context the drawing's matrix would change the metrics that
    // later measuring reads from it.)
    double pangoBaseline = pango_layout_get_baseline(built.layout) / double(PANGO_SCALE);
    cairo_move_to(cr, at.x, baseline - pangoBaseline);
    pango_cairo_show_layout(cr, built.layout);
    cairo_restore(cr);
    g_object_unref(built.layout);

    drawAttachments(cr, line, at, baseline);
  }
}

}  // namespace platform::ui
