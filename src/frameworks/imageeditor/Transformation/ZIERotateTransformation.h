#pragma once
// Quarter turns and mirrors, kept as one affine matrix. Each new step is
// prepended (applied in the source's own frame); the two direction fields
// make it act on the picture as currently shown.

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIERotateTransformation : public ZIEImageTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIERotateTransformation)
 public:
  int64_t type() const override { return ZIETransformationTypeRotate; }
  double sortOrder() const override { return 0.0; }
  std::optional<bool> isAppliedToThumbnail() const override { return true; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;

  void rotateClockwise90Degrees();
  void rotateCounterClockwise90Degrees();
  void flipHorizontal();
  void flipVertical();

  const platform::ui::AffineTransform& transformMatrix() const { return transformMatrix_; }
  void setTransformMatrix(const platform::ui::AffineTransform& m) { transformMatrix_ = m; }
  int32_t flipDirection() const { return flipDirection_; }
  void setFlipDirection(int32_t v) { flipDirection_ = v; }
  int32_t rotateDirection() const { return rotateDirection_; }
  void setRotateDirection(int32_t v) { rotateDirection_ = v; }

 private:
  void prepend(const platform::ui::AffineTransform& step);

  platform::ui::AffineTransform transformMatrix_;
  int32_t flipDirection_ = 1;
  int32_t rotateDirection_ = 1;
};

}  // namespace tolvan
