#pragma once
// An image recipe: an immutable description of how to compute pixels (a
// source bitmap, generators and filters over other recipes) with an extent.
// Nothing is computed until a CIContext draws it. Coordinates have their
// origin at the bottom left, y growing upwards, in pixels; the extent of a
// generator (a gradient, a constant colour, a clamped image) is infinite.
//
// Pixels are premultiplied RGBA with float maths inside a draw; the sources
// and the drawn pictures are 8-bit (the UI stand-in's Image). Colour values
// are device RGB (sRGB-encoded); the operations that the phone runs in its
// linear working space (exposure, gamma, colour controls) convert to linear
// light and back inside the same pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform::ci {

using ui::AffineTransform;
using ui::Point;
using ui::Rect;
using ui::Size;

namespace detail {
class Node;
}

// The rectangle of a generator: everything.
Rect infiniteRect();
bool isInfinite(const Rect& rect);

class CIImage {
 public:
  // The empty image (no recipe): every filter of it is empty too.
  CIImage() = default;
  // A bitmap, upright, extent (0, 0, pixel width, pixel height).
  static CIImage withImage(std::shared_ptr<const ui::Image> image);
  // An infinite image of one colour (straight, not premultiplied).
  static CIImage withColor(const ui::Color& color);
  // "CIRadialGradient": color0 within radius0 of the centre, color1 beyond
  // radius1, a linear ramp between (either radius may be the larger).
  static CIImage radialGradient(Point center, double radius0, double radius1, const ui::Color& color0,
                                const ui::Color& color1);

  bool isNull() const { return !node_; }
  explicit operator bool() const { return !isNull(); }
  Rect extent() const;

  // "CICrop": the part inside `rect`.
  CIImage croppedTo(const Rect& rect) const;
  // "CIAffineTransform": resampled bilinearly; the extent is the bounding box
  // of the mapped extent.
  CIImage transformed(const AffineTransform& transform) const;
  // "CIAffineClamp" with the identity: the edge pixels repeat without end.
  CIImage clampedToExtent() const;
  // "CIGaussianBlur" with the standard deviation `sigma` in pixels; the
  // extent grows by 3 sigma on every side.
  CIImage gaussianBlurred(double sigma) const;

  // Colour operations; consecutive ones run fused in one pass over a tile.
  // "CIExposureAdjust": linear values times 2^ev.
  CIImage exposureAdjusted(double ev) const;
  // "CIGammaAdjust": linear values to the power `power`.
  CIImage gammaAdjusted(double power) const;
  // "CIColorControls": saturation around Rec. 709 luma, brightness added,
  // contrast around 0.5.
  CIImage colorControlled(double saturation, double brightness = 0, double contrast = 1) const;
  // "CIColorCubeWithColorSpace" in device RGB: `data` holds dimension³
  // entries of RGBA floats, red fastest, then green, then blue; trilinear.
  // An empty image when the data does not hold dimension³ × 4 floats.
  CIImage colorCubeApplied(int dimension, std::shared_ptr<const std::vector<float>> data) const;

  // "CIBlendWithMask": this image where the mask's green is 1, `background`
  // where it is 0, in proportion between.
  CIImage blendedWithMask(const CIImage& background, const CIImage& mask) const;
  // "CISourceOverCompositing": this image over `background`.
  CIImage composited(const CIImage& background) const;
  // "CIOverlayBlendMode": this image overlay-blended onto `background`.
  CIImage overlayBlended(const CIImage& background) const;

  // Same recipe (object identity of the graph).
  bool isSameRecipe(const CIImage& other) const { return node_ == other.node_; }

  const std::shared_ptr<const detail::Node>& node() const { return node_; }
  explicit CIImage(std::shared_ptr<const detail::Node> node) : node_(std::move(node)) {}

 private:
  std::shared_ptr<const detail::Node> node_;
};

}  // namespace platform::ci
