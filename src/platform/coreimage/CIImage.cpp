/*
 * Builds pictures as recipes: each operation wraps the current node in a new one and leaves the
 * image it was called on unchanged, and no pixel is computed here. An image without a node is the
 * null image, which most operations hand on as null. Settings that would change nothing return the
 * same image, which keeps the chain of nodes short.
 */
#include "platform/coreimage/CIImage.h"

#include "platform/coreimage/Nodes.h"

#include <cmath>

namespace platform::ci {

using namespace detail;

namespace {
constexpr double kInfinite = 1e18;

ColorOp colorOp(ColorOp::Kind kind, double p0, double p1 = 0, double p2 = 0) {
  ColorOp op;
  op.kind = kind;
  op.p0 = p0, op.p1 = p1, op.p2 = p2;
  return op;
}
}  // namespace

Rect infiniteRect() {
  return Rect(-kInfinite / 2, -kInfinite / 2, kInfinite, kInfinite);
}
bool isInfinite(const Rect& rect) {
  // One endless side is enough. The limit is half the full size, so an infinite rectangle that has
  // lost a little to rounding or trimming still counts.
  return rect.width() >= kInfinite / 2 || rect.height() >= kInfinite / 2;
}

CIImage CIImage::withImage(std::shared_ptr<const ui::Image> image) {
  if (!image) return {};
  return CIImage(makeSource(std::move(image)));
}

CIImage CIImage::withColor(const ui::Color& color) {
  return CIImage(makeConstant(color));
}

CIImage CIImage::radialGradient(Point center, double radius0, double radius1, const ui::Color& color0,
                                const ui::Color& color1) {
  return CIImage(makeRadialGradient(center, radius0, radius1, color0, color1));
}

Rect CIImage::extent() const {
  return node_ ? node_->extent() : Rect(0, 0, 0, 0);
}

CIImage CIImage::croppedTo(const Rect& rect) const {
  if (!node_) return {};
  return CIImage(makeCrop(node_, rect));
}

CIImage CIImage::transformed(const AffineTransform& given) const {
  if (!node_) return {};
  // Quarter turns and mirrors come with rounding errors (cos π/2 = 6e-17):
  // snapped, they move whole pixels and need no resampling.
  auto snap = [](double v) { return std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v; };
  const AffineTransform transform{snap(given.a), snap(given.b),  snap(given.c),
                                  snap(given.d), snap(given.tx), snap(given.ty)};
  // Tested after snapping, so a full turn with rounding errors adds no node either.
  if (transform.isIdentity()) return *this;
  // A singular matrix squashes the picture to nothing.
  if (!transform.isInvertible()) return CIImage(makeCrop(node_, Rect(0, 0, 0, 0)));
  return CIImage(makeAffine(node_, transform));
}

CIImage CIImage::clampedToExtent() const {
  if (!node_) return {};
  // Without edges there is nothing to extend.
  if (isInfinite(extent())) return *this;
  return CIImage(makeClamp(node_));
}

CIImage CIImage::gaussianBlurred(double sigma) const {
  if (!node_) return {};
  // Written as a negation so that NaN is turned away along with zero and negative values.
  if (!(sigma > 0)) return *this;
  return CIImage(makeBlur(node_, std::min(sigma, 1000.0)));
}

CIImage CIImage::exposureAdjusted(double ev) const {
  if (!node_) return {};
  if (ev == 0) return *this;
  return CIImage(makeColor(node_, colorOp(ColorOp::Exposure, ev)));
}

CIImage CIImage::gammaAdjusted(double power) const {
  if (!node_) return {};
  if (power == 1) return *this;
  // A negative power is treated as 0.
  return CIImage(makeColor(node_, colorOp(ColorOp::Gamma, std::max(power, 0.0))));
}

CIImage CIImage::colorControlled(double saturation, double brightness, double contrast) const {
  if (!node_) return {};
  if (saturation == 1 && brightness == 0 && contrast == 1) return *this;
  return CIImage(makeColor(node_, colorOp(ColorOp::Controls, saturation, brightness, contrast)));
}

CIImage CIImage::colorCubeApplied(int dimension, std::shared_ptr<const std::vector<float>> data) const {
  if (!node_) return {};
  // The table needs four floats for each of dimension³ entries, so 32 for dimension 2. The cast
  // comes first so that the whole product is worked out in size_t.
  if (dimension < 2 || dimension > 128 || !data ||
      data->size() != static_cast<size_t>(dimension) * dimension * dimension * 4) {
    return {};
  }
  ColorOp op;
  op.kind = ColorOp::Cube;
  op.cubeDimension = dimension;
  op.cube = std::move(data);
  return CIImage(makeColor(node_, std::move(op)));
}

CIImage CIImage::blendedWithMask(const CIImage& background, const CIImage& mask) const {
  if (!node_) return {};
  // A missing background or mask becomes a clear picture of empty extent, so the blend node gets a
  // real node for each input.
  auto bg =
      background.node_ ? background.node_ : makeCrop(makeConstant(ui::Color::clear()), Rect(0, 0, 0, 0));
  auto m = mask.node_ ? mask.node_ : makeCrop(makeConstant(ui::Color::clear()), Rect(0, 0, 0, 0));
  return CIImage(makeBlendWithMask(node_, std::move(bg), std::move(m)));
}

CIImage CIImage::composited(const CIImage& background) const {
  // With one side missing the other is returned as it is, so the result is null only when both
  // are.
  if (!node_) return background;
  if (!background.node_) return *this;
  return CIImage(makeComposite(node_, background.node_, CompositeMode::SourceOver));
}

CIImage CIImage::overlayBlended(const CIImage& background) const {
  if (!node_) return background;
  if (!background.node_) return *this;
  return CIImage(makeComposite(node_, background.node_, CompositeMode::Overlay));
}

}  // namespace platform::ci
