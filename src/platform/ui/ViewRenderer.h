#pragma once
// Draws a view tree with cairo: backgrounds, corners, borders, shadows,
// gradient and shape sublayers, masks, clipping, alpha and transforms, and
// each view's own content (View::drawContent). The result is a bitmap or a
// PNG file at a given scale (device pixels per point).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Layer;
class DrawContext;

// Pixels in cairo's ARGB32 layout: premultiplied, native-endian 32-bit words.
struct Bitmap {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> data;

  // Un-premultiplied colour of one pixel; clear outside the bitmap.
  Color pixel(int x, int y) const;
};

class ViewRenderer {
 public:
  // A bitmap of `size` points at `scale`, drawn by `draw` (in points).
  static Bitmap renderWith(Size size, double scale, const std::function<void(DrawContext&)>& draw);
  // The view's bounds, drawn at `scale`, on a clear background.
  static Bitmap render(View& view, double scale = 1.0);
  static std::optional<Error> writePNG(View& view, const std::filesystem::path& path, double scale = 1.0);
  static std::optional<Error> writePNG(Bitmap bitmap, const std::filesystem::path& path);
  // Draws `view` and its subtree into `ctx`, whose origin is the view's
  // superview's coordinate origin (the view's frame applies).
  static void drawView(DrawContext& ctx, View& view);
  static void drawLayer(DrawContext& ctx, const Layer& layer);
};

}  // namespace platform::ui
