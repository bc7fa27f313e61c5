#pragma once
// The editor's focus blur: sharp within a circle around `point` (fractions
// of width and height from the top left), a Gaussian blur beyond, a linear
// ramp between; both radii follow the width and `scale`. The quick result
// only veils the area that the full result blurs.

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIEBlurTransformation : public ZIEPositionalTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEBlurTransformation)
 public:
  ZIEBlurTransformation();
  int64_t type() const override { return ZIETransformationTypeBlur; }
  double sortOrder() const override { return 100.0; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
  CIImage quickResultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;

  CIImage blurredImageWithSource(const CIImage& source) const;
  CIImage createRadialMaskForImage(const CIImage& source) const;
};

}  // namespace tolvan
