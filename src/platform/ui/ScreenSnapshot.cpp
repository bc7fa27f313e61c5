#include "platform/ui/ScreenSnapshot.h"

#include <cmath>

#include <cairo.h>

#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Window.h"

namespace platform::ui {

Bitmap renderScreen(Window& window, double scale) {
  Rect b = window.bounds();
  Bitmap out;
  out.width = std::max(1, static_cast<int>(std::ceil(b.width() * scale)));
  out.height = std::max(1, static_cast<int>(std::ceil(b.height() * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  auto windows = Application::shared().windows();
  bool listed = std::find(windows.begin(), windows.end(), &window) != windows.end();
  if (!listed) windows.insert(windows.begin(), &window);
  for (Window* w : windows) {
    w->layoutIfNeeded();
    cairo_save(cr);
    // Windows are placed in screen coordinates; the screen's origin is `window`'s.
    cairo_translate(cr, -window.frame().x(), -window.frame().y());
    DrawContext ctx(cr, scale);
    ViewRenderer::drawView(ctx, *w);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  out.stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  out.data.assign(data, data + static_cast<size_t>(out.stride) * static_cast<size_t>(out.height));
  cairo_surface_destroy(surface);
  return out;
}

std::optional<Error> writeSnapshot(Window& window, const std::filesystem::path& path, double scale) {
  return ViewRenderer::writePNG(renderScreen(window, scale), path);
}

}  // namespace platform::ui
