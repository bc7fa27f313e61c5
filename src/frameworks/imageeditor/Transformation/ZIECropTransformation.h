#pragma once
// A crop kept in the frame of the unturned source picture and relative to
// the size it was chosen at, so one crop serves every resolution and
// survives a later rotation.

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIECropTransformation : public ZIEImageTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIECropTransformation)
 public:
  int64_t type() const override { return ZIETransformationTypeCrop; }
  double sortOrder() const override { return 0.1; }
  std::optional<bool> isAppliedToThumbnail() const override { return true; }
  // An empty originalRect (a crop never chosen) or a crop that leaves
  // nothing answers the input unchanged.
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;

  // c and o in the coordinates of the shown picture (o starts at (0, 0)),
  // m the metadata of the formula that drew it.
  void setCropRect(const platform::ui::Rect& cropRect, const platform::ui::Rect& originalRect,
                   const ZIEImageMetadata& metadata);

  const platform::ui::Rect& cropRect() const { return cropRect_; }
  void setCropRect(const platform::ui::Rect& r) { cropRect_ = r; }
  const platform::ui::Rect& originalRect() const { return originalRect_; }
  void setOriginalRect(const platform::ui::Rect& r) { originalRect_ = r; }

 private:
  platform::ui::Rect cropRect_{0, 0, 0, 0};
  platform::ui::Rect originalRect_{0, 0, 0, 0};
};

}  // namespace tolvan
