#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"

#include <cmath>

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Rect;

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIECropTransformation)

std::shared_ptr<ZIEImageTransformation> ZIECropTransformation::copy() const {
  auto c = std::make_shared<ZIECropTransformation>();
  c->cropRect_ = cropRect_;
  c->originalRect_ = originalRect_;
  return c;
}

void ZIECropTransformation::setCropRect(const Rect& c, const Rect& o, const ZIEImageMetadata& m) {
  // Undo normalize's shift, then the rotation.
  const auto t = AffineTransform::translation(m.translateX, m.translateY);
  const auto inverse = m.appliedAffineTransform.inverted();
  cropRect_ = inverse.apply(t.apply(c));
  originalRect_ = inverse.apply(t.apply(o));
}

CIImage ZIECropTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) {
  if (image.isNull()) return image;
  const Rect& c = cropRect_;
  const Rect& o = originalRect_;
  if (!(o.width() > 0) || !(o.height() > 0)) return image;
  const AffineTransform& a = metadata.appliedAffineTransform;
  const Rect unturned = a.inverted().apply(image.extent());
  const double W = unturned.width(), H = unturned.height();
  const Rect r(c.x() / o.width() * W, c.y() / o.height() * H, c.width() / o.width() * W,
               c.height() / o.height() * H);
  // Whole pixels only: a crop edge between pixels would leave a
  // semi-transparent border and a fractional origin, which normalize's shift
  // would then resample across the whole picture.
  const Rect turned = a.apply(r);
  const double x0 = std::round(turned.minX()), y0 = std::round(turned.minY());
  const double x1 = std::round(turned.maxX()), y1 = std::round(turned.maxY());
  const CIImage cropped = image.croppedTo(Rect(x0, y0, x1 - x0, y1 - y0));
  // A crop outside the picture would leave nothing to show.
  const Rect e = cropped.extent();
  if (!(e.width() >= 1) || !(e.height() >= 1)) return image;
  return cropped;
}

}  // namespace tolvan
