/*
 * Gives each adjustment its range, default and sort order. The value sits in the shared base
 * class; setValue does not check it against the range, so callers keep to minValue() and
 * maxValue() themselves. The sort orders run from normalize at 0.99 to contrast at 1.2, between
 * rotate at 0.0 and the filters at 3.0.
 */
#pragma once
// The three slider adjustments (brightness as exposure, saturation through
// colour controls, contrast as a gamma curve of power value²) and the
// normalize transformation that moves the extent back to the origin.

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIEBrightnessTransformation : public ZIEScalarTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEBrightnessTransformation)
 public:
  // The base initialises value_ to 0, so each constructor sets its own default. During
  // construction the virtual call resolves to this class's defaultValue(), even if a subclass
  // overrides it.
  ZIEBrightnessTransformation() { value_ = defaultValue(); }
  int64_t type() const override { return ZIETransformationTypeBrightness; }
  double sortOrder() const override { return 1.0; }
  float minValue() const override { return -2.0f; }
  float maxValue() const override { return 2.0f; }
  float defaultValue() const override { return 0.0f; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
};

class ZIE_EXPORT ZIESaturationTransformation : public ZIEScalarTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIESaturationTransformation)
 public:
  // Needed because the inherited 0 is the low end of this range and would take the colour out of
  // the picture.
  ZIESaturationTransformation() { value_ = defaultValue(); }
  int64_t type() const override { return ZIETransformationTypeSaturation; }
  double sortOrder() const override { return 1.1; }
  float minValue() const override { return 0.0f; }
  float maxValue() const override { return 2.0f; }
  float defaultValue() const override { return 1.0f; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
};

class ZIE_EXPORT ZIEContrastTransformation : public ZIEScalarTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEContrastTransformation)
 public:
  // The inherited 0 would lie below minValue() and give a gamma power of 0, flattening the
  // picture.
  ZIEContrastTransformation() { value_ = defaultValue(); }
  int64_t type() const override { return ZIETransformationTypeContrast; }
  double sortOrder() const override { return 1.2; }
  float minValue() const override { return 0.5f; }
  float maxValue() const override { return 1.5f; }
  float defaultValue() const override { return 1.0f; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
};

class ZIE_EXPORT ZIENormalizeTransformation : public ZIEImageTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIENormalizeTransformation)
 public:
  int64_t type() const override { return ZIETransformationTypeNormalize; }
  double sortOrder() const override { return 0.99; }
  // Rotation applies to thumbnails too and can leave them off the origin, so they need this step
  // as well.
  std::optional<bool> isAppliedToThumbnail() const override { return true; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
};

// Slider position (−100...100) to a value of the adjustment's range.
ZIE_EXPORT float ZIEScalarTransformationValueFromSlider(const ZIEScalarTransformation& t, float slider);

}  // namespace tolvan
