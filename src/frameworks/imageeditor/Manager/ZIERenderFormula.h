#pragma once
// A lazily evaluated recipe for one picture: a base image, the
// transformations to run over it in order, and whether the preview class
// may take its quick path. Evaluated at most once (the pass runs on the
// first request for the result or the metadata); the renderer stores the
// drawn picture with it. Safe to read from several threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class ZIE_EXPORT ZIERenderFormula {
 public:
  using Transformations = std::vector<ZIETransformationPtr>;

  // High quality (mode 1), no preview class.
  ZIERenderFormula(CIImage originalImage, std::optional<Transformations> transformations);
  ZIERenderFormula(CIImage originalImage, std::optional<Transformations> transformations, int64_t previewMode,
                   ZIEClass previewTransformationClass);

  const CIImage& originalImage() const { return originalImage_; }
  const std::optional<Transformations>& transformations() const { return transformations_; }
  int64_t previewMode() const { return previewMode_; }
  ZIEClass previewTransformationClass() const { return previewClass_; }

  // The base picture for a null list; else the pass's cached result.
  CIImage resultantImage();
  // Runs the pass on first use (for a null list too).
  std::shared_ptr<const ZIEImageMetadata> metadata();
  // How many times the pass ran (at most once).
  int passCount() const;

  std::shared_ptr<platform::ui::Image> renderedImage() const;
  void setRenderedImage(std::shared_ptr<platform::ui::Image> image);

  CIImage quickPreviewImage(ZIEImageMetadata& metadata) const;
  CIImage highQualityImage(ZIEImageMetadata& metadata) const;

 private:
  void processFormulaLocked();

  CIImage originalImage_;
  std::optional<Transformations> transformations_;
  int64_t previewMode_ = 1;
  ZIEClass previewClass_ = nullptr;

  mutable std::mutex mutex_;
  bool processed_ = false;
  int passes_ = 0;
  std::shared_ptr<const ZIEImageMetadata> metadata_;
  CIImage resultantImage_;
  std::shared_ptr<platform::ui::Image> renderedImage_;
};

using ZIERenderFormulaPtr = std::shared_ptr<ZIERenderFormula>;

}  // namespace tolvan
