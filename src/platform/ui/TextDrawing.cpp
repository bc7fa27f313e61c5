#include "platform/ui/TextDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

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

// A line of one colour with no underline and no attachment draws the glyphs
// that measuring shaped, in the colour set on cairo; others get a styled layout.
bool plainColour(const AttributedString& text, Color& colour) {
  bool first = true, plain = true;
  text.enumerateRuns({0, text.length()}, [&](const TextAttributes& a, TextRange) {
    Color fg = a.foregroundColor.value_or(Color::black());
    if (a.attachment || (a.underline && *a.underline != UnderlineStyle::None) ||
        (!first && !(fg == colour))) {
      plain = false;
      return false;
    }
    colour = fg;
    first = false;
    return true;
  });
  return plain;
}

double textDrawingChannel(double v) {
  return std::round(std::clamp(v, 0.0, 1.0) * 65535.0) / 65535.0;
}

}  // namespace

void drawTextLayout(cairo_t* cr, const TextLayout& layout, Point origin) {
  for (const TextLine& line : layout.lines()) {
    if (line.shown.empty()) continue;
    Point at{origin.x + line.frame.x(), origin.y + line.frame.y()};
    double baseline = origin.y + line.baseline;
    drawBackgrounds(cr, line, at);

    Color colour;
    // (A colour with no alpha at all keeps the styled path, which pango draws opaque.)
    bool plain = plainColour(line.shown, colour) && textDrawingChannel(colour.a) > 0;
    PangoLayout* layout = nullptr;
    if (plain) {
      // Shaped once per line: by measuring, or by the first drawing.
      if (!line.shaping)
        line.shaping = pangotext::keep(pangotext::shapedLayout(line.shown, {0, line.shown.length()}).layout);
      layout = pangotext::kept(line.shaping);
    } else {
      layout = pangotext::buildLayout(line.shown, {0, line.shown.length()}, true).layout;
    }
    cairo_save(cr);
    // The shared context keeps an identity matrix and unhinted metrics:
    // cairo scales the glyphs, and they land where layout measured them.
    // (Giving the context the drawing's matrix would change the metrics that
    // later measuring reads from it.)
    if (plain)
      cairo_set_source_rgba(cr, textDrawingChannel(colour.r), textDrawingChannel(colour.g),
                            textDrawingChannel(colour.b), textDrawingChannel(colour.a));
    double pangoBaseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    cairo_move_to(cr, at.x, baseline - pangoBaseline);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    if (!plain) g_object_unref(layout);

    drawAttachments(cr, line, at, baseline);
  }
}

}  // namespace platform::ui
