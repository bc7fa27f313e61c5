/*
 * Picks target bounds for a picture from the ratio of its sides, without touching pixels or
 * keeping state. Unusable sizes are turned away before any side is divided, so the ratios are
 * always those of two positive, finite sides. The rule functions mostly answer with a box that may
 * have another shape than the picture, and aspectFitSize turns such a box into the final
 * whole-pixel size.
 */
#include "media/KWImageSizes.h"

#include <cmath>
#include <limits>

namespace tolvan {
namespace {

using platform::ui::Size;

constexpr double kUnbounded = std::numeric_limits<double>::max();

// Long side `longSide`, short side at least `minShort`: a short side that
// would fall under it is raised to it and the long side grows to keep the
// shape, as the thumbnails of both rule sets do.
Size longAndShort(double w, double h, double longSide, double minShort) {
  if (w > h) {
    const double shortSide = h * longSide / w;
    // For 300 × 100 with long side 150 and minimum 80, the short side of 50 is raised to 80 and
    // the long side becomes 150 * 80 / 50 = 240.
    if (shortSide < minShort) return {longSide * minShort / shortSide, minShort};
    return {longSide, shortSide};
  }
  const double shortSide = w * longSide / h;
  if (shortSide < minShort) return {minShort, longSide * minShort / shortSide};
  return {shortSide, longSide};
}

}  // namespace

bool KWImageSizes::isUsable(Size size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

Size KWImageSizes::thumbSizeForOriginalSize(Size size, bool forTransfer) {
  if (!isUsable(size)) return size;
  const double s = forTransfer ? 2 : 1;
  const double w = size.width, h = size.height;
  if (w / h > 3.5) return {245 * s, 70 * s};
  if (h / w > 3.5) return {80 * s, 280 * s};
  if (w == h) return {150 * s, 150 * s};
  return longAndShort(w, h, 150 * s, 80 * s);
}

Size KWImageSizes::optimalTransferSizeForSize(Size size) {
  if (!isUsable(size)) return size;
  const double w = size.width, h = size.height, r = w / h;
  if (w <= 640 && h <= 960) return size;
  if (r < 0.5) return w > 640 ? Size{640, kUnbounded} : size;
  // In this band the height is the tighter limit: 1000 × 1800 at height 960 is about 533 wide,
  // under 640.
  if (r < 2.0 / 3.0) return {kUnbounded, 960};
  if (r <= 2) return {640, kUnbounded};
  return h > 640 ? Size{kUnbounded, 640} : size;
}

Size KWImageSizes::fileClientTransferSizeForSize(Size size) {
  if (!isUsable(size)) return size;
  const double w = size.width, h = size.height, r = w / h;
  if (w <= 960 && h <= 960) return size;
  if (r < 0.5) return w > 960 ? Size{960, kUnbounded} : size;
  if (r < 2.0 / 3.0) return {kUnbounded, 960};
  if (r <= 2) return {960, kUnbounded};
  return h > 960 ? Size{kUnbounded, 960} : size;
}

Size KWImageSizes::fileClientThumbSizeForOriginalSize(Size size, int64_t source) {
  // Answered before the size is checked, so this source gets its square even for an unusable size.
  if (source == 3) return {160, 160};
  if (!isUsable(size)) return {};
  const double w = size.width, h = size.height;
  if (w <= 160 && h <= 160) return {};
  if (w / h > 3.5) return {490, 140};
  if (h / w > 3.5) return {160, 560};
  if (w == h) return {300, 300};
  return longAndShort(w, h, 300, 160);
}

Size KWImageSizes::aspectFitSize(Size size, Size bounds) {
  if (!isUsable(size)) return {};
  // The smaller ratio keeps both sides within the bounds, and an unbounded side gives a huge ratio
  // that loses. It is not capped at 1, so a small picture is enlarged. For 3000 × 2000 at width
  // 640 the height of 426.67 is cut to 426.
  const double ratio = std::min(bounds.width / size.width, bounds.height / size.height);
  return {std::trunc(ratio * size.width), std::trunc(ratio * size.height)};
}

}  // namespace tolvan
