/*
 * Mixes the picture with a blurred copy of itself through a radial mask. The mask and the quick
 * veil both take their circle from focusFor(), so the preview marks the same area that the full
 * result blurs. Gradients and the clamped copy are cropped to the source's extent, since they
 * reach beyond it.
 */
#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"

#include "platform/ui/Color.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Point;

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEBlurTransformation)

ZIEBlurTransformation::ZIEBlurTransformation() {
  scale_ = 1.0;
  point_ = {0.5, 0.5};
}

std::shared_ptr<ZIEImageTransformation> ZIEBlurTransformation::copy() const {
  auto c = std::make_shared<ZIEBlurTransformation>();
  c->point_ = point_;
  c->scale_ = scale_;
  return c;
}

namespace {
// Centre in the image's own coordinates (y up), radii as single precision.
struct Focus {
  Point center;
  float inner, outer;
};
// At scale 1 a picture 2048 wide gets radii 200 and 600. A point.y of 0.25 in a height of 1000
// lands 750 above the lower edge.
Focus focusFor(const CIImage& image, Point point, double scale) {
  const auto e = image.extent();
  const double w = e.width(), h = e.height();
  return {{e.x() + w * point.x, e.y() + h - h * point.y},
          static_cast<float>(w * 100 / 1024 * scale),
          static_cast<float>(w * 300 / 1024 * scale)};
}
}  // namespace

CIImage ZIEBlurTransformation::createRadialMaskForImage(const CIImage& source) const {
  if (source.isNull()) return source;
  const Focus f = focusFor(source, point_, scale_);
  // Both ends are the same green; only alpha falls, from 1 to 0, so sharp gives way to blurred.
  return CIImage::radialGradient(f.center, f.inner, f.outer, Color::rgba(0, 1, 0, 1), Color::rgba(0, 1, 0, 0))
      .croppedTo(source.extent());
}

CIImage ZIEBlurTransformation::blurredImageWithSource(const CIImage& source) const {
  if (source.isNull()) return source;
  // Clamped first, so the blur does not darken the borders.
  return source.clampedToExtent().gaussianBlurred(2.5f).croppedTo(source.extent());
}

CIImage ZIEBlurTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata&) {
  if (image.isNull()) return image;
  return image.blendedWithMask(blurredImageWithSource(image), createRadialMaskForImage(image));
}

CIImage ZIEBlurTransformation::quickResultFromImage(const CIImage& image, ZIEImageMetadata&) {
  if (image.isNull()) return image;
  const Focus f = focusFor(image, point_, scale_);
  CIImage veil =
      CIImage::radialGradient(f.center, f.outer, f.inner, Color::rgba(1, 1, 1, 0.85), Color::rgba(1, 1, 1, 0))
          .croppedTo(image.extent());
  return veil.composited(image);
}

}  // namespace tolvan
