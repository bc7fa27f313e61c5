/*
 * Applies each slider value through one CIImage call, and shifts an image so that its extent
 * starts at the origin. The scalar classes copy themselves through copyScalar; normalize has no
 * value to copy and reports its shift through the metadata.
 */
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"

#include <cmath>

namespace tolvan {

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEBrightnessTransformation)
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIESaturationTransformation)
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEContrastTransformation)
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIENormalizeTransformation)

namespace {
template <class T>
std::shared_ptr<ZIEImageTransformation> copyScalar(const T& t) {
  auto c = std::make_shared<T>();
  // The constructor has already set the default, so the source's value must be written over it.
  c->setValue(t.value());
  return c;
}
}  // namespace

std::shared_ptr<ZIEImageTransformation> ZIEBrightnessTransformation::copy() const {
  return copyScalar(*this);
}
std::shared_ptr<ZIEImageTransformation> ZIESaturationTransformation::copy() const {
  return copyScalar(*this);
}
std::shared_ptr<ZIEImageTransformation> ZIEContrastTransformation::copy() const {
  return copyScalar(*this);
}
std::shared_ptr<ZIEImageTransformation> ZIENormalizeTransformation::copy() const {
  return std::make_shared<ZIENormalizeTransformation>();
}

CIImage ZIEBrightnessTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata&) {
  return image.exposureAdjusted(value_);
}

CIImage ZIESaturationTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata&) {
  return image.colorControlled(value_);
}

CIImage ZIEContrastTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata&) {
  // The range 0.5...1.5 becomes powers of 0.25...2.25; the default 1 stays 1 and changes nothing.
  return image.gammaAdjusted(static_cast<float>(value_ * value_));
}

CIImage ZIENormalizeTransformation::resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) {
  if (image.isNull()) return image;
  const auto extent = image.extent();
  // A quarter turn's matrix leaves the origin a rounding error off whole pixels.
  auto snap = [](double v) { return std::abs(v - std::round(v)) < 1e-6 ? std::round(v) : v; };
  // The old origin is stored and the move uses its negative: y = −399.9999999999 snaps to −400 and
  // the image moves by +400. Adding the stored values to a point leads back to the coordinates
  // before the move. A null image returns earlier and leaves both fields as they were.
  metadata.translateX = snap(extent.x());
  metadata.translateY = snap(extent.y());
  return image.transformed(
      platform::ui::AffineTransform::translation(-metadata.translateX, -metadata.translateY));
}

float ZIEScalarTransformationValueFromSlider(const ZIEScalarTransformation& t, float slider) {
  // Linear and not clamped: for contrast, slider 50 gives 0.5 + 150/200 · 1 = 1.25. Slider 0 is
  // the middle of the range, which equals the default of all three adjustments.
  return t.minValue() + (slider + 100.0f) / 200.0f * (t.maxValue() - t.minValue());
}

}  // namespace tolvan
