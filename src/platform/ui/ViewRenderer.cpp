#include "platform/ui/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageBufferPool.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LookCache.h"
#include "platform/ui/LookCoversSubviews.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

void applyTransform(cairo_t* cr, const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr, &m);
}

Color presentationColor(const Layer& layer, const std::string& key, const Color& model) {
  if (!layer.hasAnimations()) return model;
  auto v = layer.presentationValue(key);
  return v && std::holds_alternative<Color>(*v) ? std::get<Color>(*v) : model;
}

double presentationNumber(const Layer& layer, const std::string& key, double model) {
  if (!layer.hasAnimations()) return model;
  auto v = layer.presentationValue(key);
  return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : model;
}

// Three box blurs of an 8-bit alpha image approximate a Gaussian of `radius`.
void blurAlpha(uint8_t* data, int w, int h, int stride, int radius) {
  if (radius <= 0) return;
  std::vector<uint8_t> tmp(static_cast<size_t>(std::max(w, h)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      uint8_t* row = data + y * stride;
      int sum = 0;
      for (int x = -radius; x <= radius; ++x) sum += row[std::clamp(x, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        tmp[static_cast<size_t>(x)] = static_cast<uint8_t>(sum / (2 * radius + 1));
        sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
      }
      std::memcpy(row, tmp.data(), static_cast<size_t>(w));
    }
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int y = -radius; y <= radius; ++y) sum += data[std::clamp(y, 0, h - 1) * stride + x];
      for (int y = 0; y < h; ++y) {
        tmp[static_cast<size_t>(y)] = static_cast<uint8_t>(sum / (2 * radius + 1));
        sum +=
            data[std::min(y + radius + 1, h - 1) * stride + x] - data[std::max(y - radius, 0) * stride + x];
      }
      for (int y = 0; y < h; ++y) data[y * stride + x] = tmp[static_cast<size_t>(y)];
    }
  }
}

void drawShadow(DrawContext& ctx, const Layer& layer, const Rect& bounds, double corner) {
  double opacity = presentationNumber(layer, "shadowOpacity", layer.shadowOpacity());
  Color color = layer.shadowColor();
  if (opacity <= 0 || color.a <= 0) return;
  cairo_t* cr = ctx.cairo();
  Path shape = layer.shadowPath() ? *layer.shadowPath() : Path::roundedRect(bounds, corner);
  double radius = std::max(0.0, layer.shadowRadius());
  Rect area = shape.bounds().insetBy(-radius * 2 - 1, -radius * 2 - 1);
  double scale = ctx.scale();
  int w = static_cast<int>(std::ceil(area.width() * scale));
  int h = static_cast<int>(std::ceil(area.height() * scale));
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(mask);
  cairo_scale(mc, scale, scale);
  cairo_translate(mc, -area.x(), -area.y());
  DrawContext mctx(mc, scale);
  mctx.addPath(shape);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  cairo_fill(mc);
  cairo_destroy(mc);
  cairo_surface_flush(mask);
  blurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
            static_cast<int>(std::lround(radius * scale / 2)));
  cairo_surface_mark_dirty(mask);

  cairo_save(cr);
  Size off = layer.shadowOffset();
  cairo_translate(cr, area.x() + off.width, area.y() + off.height);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * opacity);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void drawBorder(DrawContext& ctx, const Layer& layer, const Rect& bounds, double corner) {
  double width = presentationNumber(layer, "borderWidth", layer.borderWidth());
  Color color = presentationColor(layer, "borderColor", layer.borderColor());
  if (width <= 0 || color.a <= 0) return;
  cairo_t* cr = ctx.cairo();
  cairo_new_path(cr);
  ctx.addPath(Path::roundedRect(bounds.insetBy(width / 2, width / 2), std::max(0.0, corner - width / 2)));
  ctx.setColor(color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The layer's look and its sublayers, in its own bounds coordinates. (The
// callbacks here are templates: a std::function of these captures would be
// allocated for every view drawn.)
template <class Between>
void drawLayerBody(DrawContext& ctx, const Layer& layer, const Between& between) {
  cairo_t* cr = ctx.cairo();
  Rect b = layer.bounds();
  double corner = presentationNumber(layer, "cornerRadius", layer.cornerRadius());
  drawShadow(ctx, layer, b, corner);
  Color bg = presentationColor(layer, "backgroundColor", layer.backgroundColor());
  if (bg.a > 0) {
    cairo_new_path(cr);
    ctx.addPath(Path::roundedRect(b, corner));
    ctx.setColor(bg);
    cairo_fill(cr);
  }
  cairo_save(cr);
  if (layer.masksToBounds()) {
    cairo_new_path(cr);
    ctx.addPath(Path::roundedRect(b, corner));
    cairo_clip(cr);
  }
  layer.drawContent(ctx);
  between();
  cairo_restore(cr);
  drawBorder(ctx, layer, b, corner);
}

// Draws with the layer's opacity and mask applied to everything `body` draws.
template <class Body>
void composite(DrawContext& ctx, const Layer& layer, double opacity, const Body& body) {
  cairo_t* cr = ctx.cairo();
  bool group = opacity < 1 || layer.mask();
  if (!group) {
    body();
    return;
  }
  cairo_push_group(cr);
  body();
  cairo_pattern_t* content = cairo_pop_group(cr);
  if (layer.mask()) {
    cairo_push_group(cr);
    ViewRenderer::drawLayer(ctx, *layer.mask());
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(content);
    content = cairo_pop_group(cr);
  }
  cairo_set_source(cr, content);
  cairo_paint_with_alpha(cr, opacity);
  cairo_pattern_destroy(content);
}

// Moves the context from the superlayer's coordinates into the layer's bounds coordinates.
void enterLayer(cairo_t* cr, const Layer& layer) {
  Point pos = layer.position();
  if (layer.hasAnimations()) {
    auto v = layer.presentationValue("position");
    if (v && std::holds_alternative<Point>(*v)) pos = std::get<Point>(*v);
  }
  Rect b = layer.bounds();
  Point anchor = layer.anchorPoint();
  cairo_translate(cr, pos.x, pos.y);
  AffineTransform t = layer.presentationTransform();
  if (!t.isIdentity()) applyTransform(cr, t);
  cairo_translate(cr, -anchor.x * b.width() - b.x(), -anchor.y * b.height() - b.y());
}

}  // namespace

namespace {
void drawTree(DrawContext& ctx, const Layer& layer, View* view);

// Draws a view from its look's picture (LookCache): only one that names its
// look (View::lookKey) and has nothing on it (no sublayers, mask, shadow or
// running animation, and no subviews but those its look names).
bool drawCachedLook(DrawContext& ctx, const Layer& layer, const View& view) {
  if (layer.hasAnimations() || layer.mask() || !layer.sublayers().empty() ||
      (!view.subviews().empty() && !dynamic_cast<const LookCoversSubviews*>(&view)) ||
      (layer.shadowOpacity() > 0 && layer.shadowColor().a > 0))
    return false;
  static thread_local LookCache::Key key{typeid(View), {}};
  key.values.clear();
  if (!view.lookKey(key.values)) return false;
  key.type = typeid(view);
  const Rect b = layer.bounds();
  const Color& bg = layer.backgroundColor();
  const Color& border = layer.borderColor();
  key.values.insert(key.values.end(), {b.width(), b.height(), bg.r, bg.g, bg.b, bg.a, layer.cornerRadius(),
                                       layer.masksToBounds() ? 1.0 : 0.0, layer.borderWidth(), border.r,
                                       border.g, border.b, border.a, ctx.scale()});
  return LookCache::forThisThread().draw(ctx, b, key, [&](DrawContext& pictureCtx) {
    drawLayerBody(pictureCtx, layer, [&] {
      cairo_save(pictureCtx.cairo());
      view.drawContent(pictureCtx);
      cairo_restore(pictureCtx.cairo());
      for (const auto& sub : view.subviews()) drawTree(pictureCtx, *sub->layer(), sub.get());
    });
  });
}

// A layer with its sublayers, and when it is a view's layer, the view's own
// content and its subviews above them.
void drawTree(DrawContext& ctx, const Layer& layer, View* view) {
  if (layer.isHidden()) return;
  double opacity = layer.presentationOpacity();
  if (opacity <= 0) return;
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  enterLayer(cr, layer);
  composite(ctx, layer, opacity, [&] {
    if (view && drawCachedLook(ctx, layer, *view)) return;
    drawLayerBody(ctx, layer, [&] {
      if (view) {
        cairo_save(cr);
        view->drawContent(ctx);
        cairo_restore(cr);
      }
      for (const auto& sub : layer.sublayers()) drawTree(ctx, *sub, nullptr);
      if (view) {
        for (const auto& sub : view->subviews()) drawTree(ctx, *sub->layer(), sub.get());
      }
    });
  });
  cairo_restore(cr);
}
}  // namespace

void ViewRenderer::drawLayer(DrawContext& ctx, const Layer& layer) {
  drawTree(ctx, layer, nullptr);
}

void ViewRenderer::drawView(DrawContext& ctx, View& view) {
  drawTree(ctx, *view.layer(), &view);
}

namespace {
// A picture of a screen's size is megabytes: a new block for each frame is
// fresh pages, each faulted in as the frame is drawn and handed back to the
// system when it is dropped (the app maps every block over 128 KB on its
// own). A frame is drawn into the buffer of one that is gone instead; one
// kept buffer serves a window drawing frame after frame.
constexpr size_t kKeptFrameBytes = size_t{1} << 20;

ImageBufferPool& framePool() {
  static ImageBufferPool pool{1};
  return pool;
}
}  // namespace

std::shared_ptr<Image> ViewRenderer::renderWith(Size size, double scale,
                                                const std::function<void(DrawContext&)>& draw) {
  const double s = scale > 0 ? scale : 1;
  const int w = ImageContext::pixelSide(size.width, s), h = ImageContext::pixelSide(size.height, s);
  const bool large = Image::pixelCount(w, h) * sizeof(uint32_t) >= kKeptFrameBytes;
  ImageContext context =
      large ? ImageContext(size, s, framePool().makeImage(w, h, s)) : ImageContext(size, s);
  DrawContext ctx(context.cairo(), context.scale());
  draw(ctx);
  return context.finishedImage();
}

std::shared_ptr<Image> ViewRenderer::render(View& view, double scale) {
  view.layoutIfNeeded();
  Rect b = view.bounds();
  return renderWith(b.size, scale, [&](DrawContext& ctx) {
    // Draw the view at its own origin: undo its place in the superview.
    cairo_translate(ctx.cairo(), -(view.center().x - b.width() / 2), -(view.center().y - b.height() / 2));
    drawView(ctx, view);
  });
}

std::optional<Error> ViewRenderer::writePNG(View& view, const std::filesystem::path& path, double scale) {
  return writePNG(*render(view, scale), path);
}

std::optional<Error> ViewRenderer::writePNG(const Image& image, const std::filesystem::path& path) {
  Error error;
  // Snapshots are written to be looked at, often many a run: fast, not small.
  if (!writeImageFile(image, path, ImageFormat::PNG, &error, 0.9, PNGEffort::Fast)) return error;
  return std::nullopt;
}

}  // namespace platform::ui
