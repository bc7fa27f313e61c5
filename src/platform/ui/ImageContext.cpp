#include "platform/ui/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/Image.h"

namespace platform::ui {

namespace {

struct SurfaceCloser {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;

Surface wrap(const Image& image) {
  // cairo only reads a source surface; the pixels stay the image's.
  return Surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.data())), CAIRO_FORMAT_ARGB32,
      image.pixelWidth(), image.pixelHeight(), image.stride()));
}

// Paints the source pixels `src` of `surface` into `dst`, stretched or tiled.
void paintRegion(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dst, bool tile,
                 double scale, double alpha, const Color* tint) {
  if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
  cairo_clip(cr);
  Surface sub(cairo_surface_create_for_rectangle(surface, src.x(), src.y(), src.width(), src.height()));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub.get());
  cairo_matrix_t m;
  if (tile) {
    cairo_matrix_init_scale(&m, scale, scale);
  } else {
    cairo_matrix_init_scale(&m, src.width() / dst.width(), src.height() / dst.height());
  }
  cairo_matrix_translate(&m, -dst.x(), -dst.y());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_extend(pattern, tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  if (tint) {
    cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, tint->a * alpha);
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

// The user-space coordinate (x when `horizontal`, else y) of the point (x, y)
// moved to the nearest device pixel boundary. User space is only scaled,
// moved, turned by quarters or mirrored here, so one device axis follows it.
double snappedToDevicePixel(cairo_t* cr, double x, double y, bool horizontal) {
  double devX = x, devY = y;
  cairo_user_to_device(cr, &devX, &devY);
  devX = std::round(devX);
  devY = std::round(devY);
  cairo_device_to_user(cr, &devX, &devY);
  return horizontal ? devX : devY;
}

// Moves user space so that the stored pixels, drawn upright into the
// returned rectangle, appear in `rect` as the orientation asks.
Rect orient(cairo_t* cr, ImageOrientation o, const Rect& rect) {
  int base = static_cast<int>(o) % 4;
  bool mirrored = static_cast<int>(o) >= 4;
  if (mirrored) {
    cairo_translate(cr, 2 * rect.x() + rect.width(), 0);
    cairo_scale(cr, -1, 1);
  }
  double w = rect.width(), h = rect.height();
  switch (static_cast<ImageOrientation>(base)) {
    case ImageOrientation::Down:
      cairo_translate(cr, rect.x() + w, rect.y() + h);
      cairo_rotate(cr, M_PI);
      return Rect(0, 0, w, h);
    case ImageOrientation::Left:
      cairo_translate(cr, rect.x(), rect.y() + h);
      cairo_rotate(cr, -M_PI / 2);
      return Rect(0, 0, h, w);
    case ImageOrientation::Right:
      cairo_translate(cr, rect.x() + w, rect.y());
      cairo_rotate(cr, M_PI / 2);
      return Rect(0, 0, h, w);
    default:
      return rect;
  }
}

}  // namespace

void drawImage(cairo_t* cr, const Image& image, const Rect& rect, double alpha, const Color* tint) {
  if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || rect.width() <= 0 || rect.height() <= 0) {
    return;
  }
  static const Color kBlack = Color::black();
  const Color* maskColor = image.isTemplate() ? (tint ? tint : &kBlack) : nullptr;
  Surface surface = wrap(image);
  cairo_save(cr);
  Rect r = orient(cr, image.orientation(), rect);
  double s = image.scale();
  double pw = image.pixelWidth(), ph = image.pixelHeight();
  EdgeInsets cap = image.capInsets();
  if (cap == EdgeInsets{}) {
    paintRegion(cr, surface.get(), Rect(0, 0, pw, ph), r, false, s, alpha, maskColor);
  } else {
    // Nine parts: corners unscaled, edges stretched (or tiled) along one
    // axis, the middle along both. Caps shrink when the target is smaller.
    double left = std::min(cap.left, r.width() / 2), right = std::min(cap.right, r.width() / 2);
    double top = std::min(cap.top, r.height() / 2), bottom = std::min(cap.bottom, r.height() / 2);
    double sx[4] = {0, cap.left * s, pw - cap.right * s, pw};
    double sy[4] = {0, cap.top * s, ph - cap.bottom * s, ph};
    double dx[4] = {r.x(), r.x() + left, r.maxX() - right, r.maxX()};
    double dy[4] = {r.y(), r.y() + top, r.maxY() - bottom, r.maxY()};
    // Where two parts meet, the line falls on a device pixel boundary: two
    // clips that each cover part of one pixel would leave it partly
    // uncovered, a light seam across a stretched bubble.
    for (int i = 1; i < 3; ++i) {
      dx[i] = std::clamp(snappedToDevicePixel(cr, dx[i], r.y(), true), r.x(), r.maxX());
      dy[i] = std::clamp(snappedToDevicePixel(cr, r.x(), dy[i], false), r.y(), r.maxY());
    }
    bool tile = image.resizingMode() == ImageResizingMode::Tile;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
        Rect dst(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
        // Caps that meet leave no middle: the phone stretches the one pixel
        // where they meet, so a tile whose caps cover all of it still fills.
        if (src.width() <= 0 && dst.width() > 0)
          src = Rect(std::min(sx[col], pw - 1), src.y(), 1, src.height());
        if (src.height() <= 0 && dst.height() > 0)
          src = Rect(src.x(), std::min(sy[row], ph - 1), src.width(), 1);
        bool stretches = row == 1 || col == 1;
        paintRegion(cr, surface.get(), src, dst, tile && stretches, s, alpha, maskColor);
      }
    }
  }
  cairo_restore(cr);
}

int ImageContext::pixelSide(double points, double scale) {
  return static_cast<int>(std::ceil(points * (scale > 0 ? scale : 1) - 1e-9));
}

ImageContext::ImageContext(Size size, double scale, bool opaque)
    : ImageContext(size, scale,
                   std::make_shared<Image>(pixelSide(size.width, scale), pixelSide(size.height, scale),
                                           scale > 0 ? scale : 1)) {
  if (opaque) fill(Color::whiteColor(), Rect({0, 0}, size));
}

ImageContext::ImageContext(Size size, double scale, std::shared_ptr<Image> target)
    : size_(size), scale_(scale > 0 ? scale : 1), target_(std::move(target)) {
  Surface surface = wrap(*target_);
  cr_ = cairo_create(surface.get());
  cairo_scale(cr_, scale_, scale_);
}

ImageContext::~ImageContext() {
  if (cr_) cairo_destroy(cr_);
}

void ImageContext::fill(const Color& color, const Rect& rect) {
  if (!cr_) return;  // finished
  cairo_save(cr_);
  cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
  cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void ImageContext::drawImage(const Image& image, const Rect& rect, double alpha, const Color* tint) {
  if (!cr_) return;  // finished
  platform::ui::drawImage(cr_, image, rect, alpha, tint);
}

std::shared_ptr<Image> ImageContext::image() const {
  if (cr_) cairo_surface_flush(cairo_get_target(cr_));
  auto copy = std::make_shared<Image>(target_->pixelWidth(), target_->pixelHeight(), scale_);
  std::memcpy(copy->mutableData(), target_->data(),
              size_t(target_->stride()) * size_t(target_->pixelHeight()));
  return copy;
}

std::shared_ptr<Image> ImageContext::finishedImage() {
  if (cr_) {
    cairo_surface_flush(cairo_get_target(cr_));
    cairo_destroy(cr_);
    cr_ = nullptr;
  }
  return target_;
}

}  // namespace platform::ui
