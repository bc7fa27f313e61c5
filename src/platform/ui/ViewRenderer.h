#pragma once
// Draws a view tree with cairo: backgrounds, corners, borders, shadows,
// gradient and shape sublayers, masks, clipping, alpha and transforms, and
// each view's own content (View::drawContent). The result is an Image or a
// PNG file at a given scale (device pixels per point).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Layer;
class DrawContext;
class Image;

class ViewRenderer {
 public:
  // An image of `size` points at `scale`, drawn by `draw` (in points).
  static std::shared_ptr<Image> renderWith(Size size, double scale,
                                           const std::function<void(DrawContext&)>& draw);
  // The view's bounds, laid out first and drawn at `scale`, on a clear
  // background: snapshots, cell images, thumbnails.
  static std::shared_ptr<Image> render(View& view, double scale = 1.0);
  // A snapshot's file, encoded for speed (PNGEffort::Fast), not size.
  static std::optional<Error> writePNG(View& view, const std::filesystem::path& path, double scale = 1.0);
  static std::optional<Error> writePNG(const Image& image, const std::filesystem::path& path);
  // Draws `view` and its subtree into `ctx`, whose origin is the view's
  // superview's coordinate origin (the view's frame applies).
  static void drawView(DrawContext& ctx, View& view);
  static void drawLayer(DrawContext& ctx, const Layer& layer);
};

}  // namespace platform::ui
