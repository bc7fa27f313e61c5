/*
 * Produces upright, cropped, resized, bordered and rounded copies of images. Most operations draw
 * through redraw, which applies the orientation, while croppedImage copies stored pixels directly
 * and ignores it. thumbnailImage chains the others: fill, crop, border, then corners. Operations
 * that return ImageResult check orientation or size before they allocate, and callers here pass
 * such errors on unchanged.
 */
#include "util/ui/ImageTransforms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"

namespace tolvan {

using platform::Error;
using platform::ui::ContentMode;
using platform::ui::Image;
using platform::ui::ImageContext;
using platform::ui::ImageOrientation;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

Error transformError(ImageTransformError code, std::string description) {
  return Error::described(kImageTransformErrorDomain, code, description);
}

// An orientation may be a number cast to the enum, so the range is checked before the value is
// used for drawing.
bool knownOrientation(ImageOrientation o) {
  auto v = static_cast<int>(o);
  return v >= 0 && v <= 7;
}

bool isSideways(ImageOrientation o) {
  return o == ImageOrientation::Left || o == ImageOrientation::Right || o == ImageOrientation::LeftMirrored ||
         o == ImageOrientation::RightMirrored;
}

// The image drawn upright (its orientation applied) into a new scale-1
// bitmap of `size` pixels, filling it.
std::shared_ptr<Image> redraw(const Image& image, Size size) {
  ImageContext context(size, 1);
  context.drawImage(image, Rect(0, 0, size.width, size.height));
  return context.image();
}

// Premultiplied ARGB scaled by a coverage from 0 to 1.
uint32_t scalePixel(uint32_t p, double coverage) {
  if (coverage >= 1) return p;
  if (coverage <= 0) return 0;
  uint32_t out = 0;
  // All four bytes are scaled, alpha included, because premultiplied colours must shrink together
  // with their alpha.
  for (int shift = 0; shift < 32; shift += 8) {
    auto c = static_cast<uint32_t>(std::lround(((p >> shift) & 0xFF) * coverage));
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

// How much of the pixel square at (x, y) lies inside the rectangle with
// elliptical corners of radii (rx, ry), by 4 × 4 samples.
double coverage(const Rect& r, double rx, double ry, int x, int y) {
  auto inside = [&](double px, double py) {
    if (px < r.minX() || px > r.maxX() || py < r.minY() || py > r.maxY()) return false;
    if (rx <= 0 || ry <= 0) return true;
    // The clamp finds the nearest point of the inner rectangle spanned by the corner centres.
    // Beside a straight edge one difference is 0, so the ellipse test only bites in the corners.
    // With radius 10 at the origin, the sample (0.125, 0.125) has dx = dy = -0.9875; the squares
    // add up to about 1.95, so it is outside.
    double cx = std::clamp(px, r.minX() + rx, r.maxX() - rx);
    double cy = std::clamp(py, r.minY() + ry, r.maxY() - ry);
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
  // Whole pixels well inside the straight edges need no sampling.
  if (x >= r.minX() + rx && x + 1 <= r.maxX() - rx && y >= r.minY() && y + 1 <= r.maxY()) return 1;
  if (y >= r.minY() + ry && y + 1 <= r.maxY() - ry && x >= r.minX() && x + 1 <= r.maxX()) return 1;
  int hits = 0;
  for (int i = 0; i < 4; ++i) {
    // Samples sit at the centres of a 4 × 4 grid: offsets 0.125, 0.375, 0.625 and 0.875 on each
    // axis.
    for (int j = 0; j < 4; ++j) hits += inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
  }
  return hits / 16.0;
}

}  // namespace

ImageResult imageWithFixedOrientation(const Image& image) {
  ImageOrientation o = image.orientation();
  if (!knownOrientation(o)) {
    return transformError(kImageTransformInvalidOrientation, "Invalid image orientation");
  }
  // These are the stored bitmap's sides, before orientation. A 300 × 200 bitmap marked Right
  // therefore needs a 200 × 300 target.
  double w = image.pixelWidth(), h = image.pixelHeight();
  if (w == 0 || h == 0) return transformError(kImageTransformEmpty, "Empty image");
  return redraw(*image.withScale(1), isSideways(o) ? Size{h, w} : Size{w, h});
}

ImageResult fixedRotation(const std::shared_ptr<Image>& image) {
  if (!image) return transformError(kImageTransformEmpty, "No image");
  ImageOrientation o = image->orientation();
  // An upright image is returned as the same object, so the caller may share it with others;
  // nothing is copied or rescaled.
  if (o == ImageOrientation::Up) return image;
  if (!knownOrientation(o)) {
    return transformError(kImageTransformInvalidOrientation, "Invalid image orientation");
  }
  // Unlike the pixel sides, size() already takes the orientation into account, so the sides are
  // not swapped again here. A 4 × 2 bitmap marked Left gives 2 × 4.
  Size size = image->size();
  if (size.isEmpty()) return transformError(kImageTransformEmpty, "Empty image");
  return redraw(*image, size);
}

bool hasAlpha(const Image&) {
  return true;
}

std::shared_ptr<Image> imageWithAlpha(const std::shared_ptr<Image>& image) {
  return image;
}

std::shared_ptr<Image> transparentBorderImage(const Image& image, unsigned border) {
  Size size = image.size();
  // Widened to double before doubling, so a large unsigned border cannot wrap around.
  double b = border;
  ImageContext context({size.width + 2 * b, size.height + 2 * b}, 1);
  context.drawImage(image, Rect(b, b, size.width, size.height));
  return context.image();
}

std::shared_ptr<Image> newBorderMask(unsigned border, Size size) {
  const auto w = static_cast<long>(std::ceil(size.width)), h = static_cast<long>(std::ceil(size.height));
  // The limits are checked before the sides are narrowed to int and the bitmap is allocated.
  if (w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide) return nullptr;
  auto mask = std::make_shared<Image>(static_cast<int>(w), static_cast<int>(h), 1);
  const long b = border;
  for (long y = 0; y < h; ++y) {
    uint32_t* row = mask->mutableData() + static_cast<size_t>(y) * w;
    for (long x = 0; x < w; ++x) {
      // A border of 2 on a 6 × 5 mask leaves x from 2 to 3 and only y = 2 white. When the border
      // takes up half a side or more, no pixel passes and the mask is all black.
      const bool inner = x >= b && x < w - b && y >= b && y < h - b;
      row[x] = inner ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  return mask;
}

platform::ui::AffineTransform transformForOrientation(const Image& image, Size newSize) {
  using platform::ui::AffineTransform;
  const double W = newSize.width, H = newSize.height;
  AffineTransform t = AffineTransform::identity();
  // The step added last acts first on a point, so each case rotates about the origin and then
  // shifts the result back into the target. For Left, (x, y) turns into (-y, x) and then (W - y,
  // x).
  switch (image.orientation()) {
    case ImageOrientation::Down:
    case ImageOrientation::DownMirrored:
      t = t.translated(W, H).rotated(M_PI);
      break;
    case ImageOrientation::Left:
    case ImageOrientation::LeftMirrored:
      t = t.translated(W, 0).rotated(M_PI_2);
      break;
    case ImageOrientation::Right:
    case ImageOrientation::RightMirrored:
      t = t.translated(0, H).rotated(-M_PI_2);
      break;
    default:
      break;
  }
  // The mirroring is added after the rotation and therefore acts first, in the coordinates of the
  // drawn rectangle. For the sideways cases that rectangle is H wide, which is why the shift is H
  // there and W otherwise.
  switch (image.orientation()) {
    case ImageOrientation::UpMirrored:
    case ImageOrientation::DownMirrored:
      t = t.translated(W, 0).scaled(-1, 1);
      break;
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      t = t.translated(H, 0).scaled(-1, 1);
      break;
    default:
      break;
  }
  return t;
}

ImageResult croppedImage(const Image& image, const Rect& rect) {
  Rect bounds(0, 0, image.pixelWidth(), image.pixelHeight());
  // Negative sides are normalised first, then the edges move outward to whole pixels, and clipping
  // comes last so that the copy below stays inside the bitmap. On a 10 × 10 bitmap, {8, 8, 5, 5}
  // leaves 2 × 2.
  Rect r = rect.standardized().integral().intersection(bounds);
  if (r.isNull() || r.isEmpty()) return transformError(kImageTransformEmpty, "Empty crop");
  auto x0 = static_cast<int>(r.x()), y0 = static_cast<int>(r.y());
  auto w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
  auto out = std::make_shared<Image>(w, h, 1);
  for (int y = 0; y < h; ++y) {
    // Rows of the source are its full width apart, rows of the result only w apart. The offset is
    // widened to size_t before the multiplication.
    const uint32_t* src = image.data() + static_cast<size_t>(y0 + y) * image.pixelWidth() + x0;
    std::copy(src, src + w, out->mutableData() + static_cast<size_t>(y) * w);
  }
  return out;
}

ImageResult resizedImage(const Image& image, Size size) {
  Rect integral = Rect(0, 0, size.width, size.height).integral();
  // Checked on the rounded size, since rounding outward can push a fractional side past the limit.
  if (integral.isEmpty() || integral.width() > Image::kMaxSide || integral.height() > Image::kMaxSide) {
    return transformError(kImageTransformEmpty, "Unusable size " + platform::ui::toString(size));
  }
  if (!knownOrientation(image.orientation())) {
    return transformError(kImageTransformInvalidOrientation, "Invalid image orientation");
  }
  return redraw(image, integral.size);
}

ImageResult resizedImageWithContentMode(const Image& image, ContentMode mode, Size bounds) {
  Size size = image.size();
  if (size.width <= 0 || size.height <= 0) return transformError(kImageTransformEmpty, "Empty image");
  double horizontal = bounds.width / size.width;
  double vertical = bounds.height / size.height;
  double ratio;
  // For 400 × 200 in 100 × 100 the ratios are 0.25 and 0.5: fit gives 100 × 50, fill gives 200 ×
  // 100.
  switch (mode) {
    case ContentMode::ScaleAspectFit:
      ratio = std::min(horizontal, vertical);
      break;
    case ContentMode::ScaleAspectFill:
      ratio = std::max(horizontal, vertical);
      break;
    case ContentMode::Center:
      return croppedImage(image, Rect(size.width / 2 - bounds.width / 2, size.height / 2 - bounds.height / 2,
                                      bounds.width, bounds.height));
    default:
      return transformError(kImageTransformUnsupportedContentMode,
                            "Unsupported content mode: " + std::to_string(static_cast<int>(mode)));
  }
  // A side that truncates to 0 makes resizedImage return an error. Fitting 1000 × 1 into 100 × 100
  // would leave a height of 0.1, so it fails.
  return resizedImage(image, {std::trunc(ratio * size.width), std::trunc(ratio * size.height)});
}

Size resizedSizeForBounds(const Image& image, Size bounds, ContentMode mode) {
  Size size = image.size();
  // Guards the divisions below, and comes before the mode is looked at, so an empty image keeps
  // its size even for ScaleToFill.
  if (size.width == 0 || size.height == 0) return size;
  double horizontal = bounds.width / size.width;
  double vertical = bounds.height / size.height;
  switch (mode) {
    case ContentMode::ScaleToFill:
      return bounds;
    case ContentMode::ScaleAspectFit: {
      double r = std::min(horizontal, vertical);
      return {size.width * r, size.height * r};
    }
    case ContentMode::ScaleAspectFill: {
      double r = std::max(horizontal, vertical);
      return {size.width * r, size.height * r};
    }
    default:
      // Each side is limited on its own, so the proportions may change: 400 × 200 within 500 × 100
      // gives 400 × 100.
      return {std::min(size.width, bounds.width), std::min(size.height, bounds.height)};
  }
}

bool isExtremelyTall(const Image& image) {
  Size s = image.size();
  // The zero tests come first so that an empty image is neither tall nor wide and nothing is
  // divided by 0.
  return s.width != 0 && s.height != 0 && s.height / s.width >= 2;
}

bool isExtremelyWide(const Image& image) {
  Size s = image.size();
  return s.width != 0 && s.height != 0 && s.width / s.height >= 2;
}

ImageResult thumbnailImage(const Image& image, unsigned side, unsigned border, unsigned cornerRadius) {
  double s = side;
  // Fill makes the shorter side match the square and lets the longer one run over. A 100 × 300
  // image with side 50 becomes 50 × 150, and the crop then starts at y = 50.
  auto filled = resizedImageWithContentMode(image, ContentMode::ScaleAspectFill, {s, s});
  if (!filled) return filled;
  Size size = filled.value()->size();
  auto cropped = croppedImage(
      *filled.value(), Rect(std::round((size.width - s) / 2), std::round((size.height - s) / 2), s, s));
  if (!cropped) return cropped;
  std::shared_ptr<Image> result = cropped.value();
  if (border != 0) result = transparentBorderImage(*result, border);
  // The border must be in place already, because the corners are cut from the rectangle inset by
  // it. A side of 50 with a border of 2 gives 54 × 54.
  return roundedCornerImage(*result, cornerRadius, border);
}

std::shared_ptr<Image> roundedCornerImage(const Image& image, unsigned cornerSize, unsigned border) {
  Size size = image.size();
  auto out = redraw(image, size);
  double b = border;
  Rect clip(b, b, size.width - 2 * b, size.height - 2 * b);
  // Capped at half the side, since coverage clamps between the corner centres and these must not
  // cross. A cornerSize of at least half of both sides gives a full ellipse.
  double rx = std::min<double>(cornerSize, std::max(0.0, clip.width() / 2));
  double ry = std::min<double>(cornerSize, std::max(0.0, clip.height() / 2));
  uint32_t* pixels = out->mutableData();
  for (int y = 0; y < out->pixelHeight(); ++y) {
    for (int x = 0; x < out->pixelWidth(); ++x) {
      uint32_t& p = pixels[static_cast<size_t>(y) * out->pixelWidth() + x];
      // A border that uses up the whole image leaves no clip, so every pixel turns transparent.
      double c = clip.width() <= 0 || clip.height() <= 0 ? 0 : coverage(clip, rx, ry, x, y);
      p = scalePixel(p, c);
    }
  }
  return out;
}

void addRoundedRectToPath(platform::ui::Path& path, const Rect& rect, double ovalWidth, double ovalHeight) {
  if (ovalWidth == 0 || ovalHeight == 0) {
    path.append(platform::ui::Path::rect(rect));
    return;
  }
  // Quarter ellipses as cubic curves.
  constexpr double k = 0.5522847498;
  double rx = std::min(ovalWidth, rect.width() / 2), ry = std::min(ovalHeight, rect.height() / 2);
  double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
  // The outline starts on the x1 edge below the y0 corner and runs by way of y1, x0 and y0 back to
  // that point. Each control point lies k radii from its end of the curve towards the corner. For
  // a 10 × 10 rectangle with radius 3, the first curve goes from (10, 7) to (7, 10) with a control
  // point near (10, 8.66).
  path.moveTo({x1, y0 + ry});
  path.lineTo({x1, y1 - ry});
  path.curveTo({x1, y1 - ry + k * ry}, {x1 - rx + k * rx, y1}, {x1 - rx, y1});
  path.lineTo({x0 + rx, y1});
  path.curveTo({x0 + rx - k * rx, y1}, {x0, y1 - ry + k * ry}, {x0, y1 - ry});
  path.lineTo({x0, y0 + ry});
  path.curveTo({x0, y0 + ry - k * ry}, {x0 + rx - k * rx, y0}, {x0 + rx, y0});
  path.lineTo({x1 - rx, y0});
  path.curveTo({x1 - rx + k * rx, y0}, {x1, y0 + ry - k * ry}, {x1, y0 + ry});
  path.close();
}

}  // namespace tolvan
