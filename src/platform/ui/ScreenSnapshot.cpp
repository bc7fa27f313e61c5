/*
 * Draws the application's windows into one image the size of a given window, and can write that
 * image as a PNG. Layout of every window comes first, then a white ground, then the windows in
 * list order, so later ones cover earlier ones.
 */
#include "platform/ui/ScreenSnapshot.h"

#include <algorithm>

#include <cairo.h>

#include "platform/ui/Application.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::shared_ptr<Image> renderScreen(Window& window, double scale) {
  auto windows = Application::shared().windows();
  // A window the application does not list is still drawn, at the front of the list and so beneath
  // the others.
  if (std::find(windows.begin(), windows.end(), &window) == windows.end())
    windows.insert(windows.begin(), &window);
  for (Window* w : windows) w->layoutIfNeeded();
  return ViewRenderer::renderWith(window.bounds().size, scale, [&](DrawContext& ctx) {
    cairo_t* cr = ctx.cairo();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (Window* w : windows) {
      cairo_save(cr);
      // Windows are placed in screen coordinates; the screen's origin is `window`'s.
      cairo_translate(cr, -window.frame().x(), -window.frame().y());
      ViewRenderer::drawView(ctx, *w);
      cairo_restore(cr);
    }
  });
}

std::optional<Error> writeSnapshot(Window& window, const std::filesystem::path& path, double scale) {
  return ViewRenderer::writePNG(*renderScreen(window, scale), path);
}

}  // namespace platform::ui
