#pragma once
// The drawing context handed to View::drawContent and Layer::drawContent.
// Only .cpp files include this header: it brings in cairo.

#include <cairo.h>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

namespace platform::ui {

class DrawContext {
 public:
  DrawContext(cairo_t* cr, double scale) : cr_(cr), scale_(scale) {}
  cairo_t* cairo() const { return cr_; }
  // Device pixels per point.
  double scale() const { return scale_; }

  void setColor(const Color& c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
  void addPath(const Path& path) const;
  void fillRect(const Rect& r, const Color& c) const;

 private:
  cairo_t* cr_;
  double scale_;
};

}  // namespace platform::ui
