/*
 * Folds a base picture through its list of transformations: each one receives the picture the one
 * before it returned, and all of them write to one shared metadata object. The first request for
 * the metadata, or for the result of a non-null list, runs the pass under the mutex and keeps both
 * outcomes. A second thread asking meanwhile waits for that pass instead of running its own.
 */
#include "frameworks/imageeditor/Manager/ZIERenderFormula.h"

namespace tolvan {

ZIERenderFormula::ZIERenderFormula(CIImage originalImage, std::optional<Transformations> transformations)
    : ZIERenderFormula(std::move(originalImage), std::move(transformations), 1, nullptr) {}

ZIERenderFormula::ZIERenderFormula(CIImage originalImage, std::optional<Transformations> transformations,
                                   int64_t previewMode, ZIEClass previewTransformationClass)
    : originalImage_(std::move(originalImage)),
      transformations_(std::move(transformations)),
      previewMode_(previewMode),
      previewClass_(previewTransformationClass) {}

// The caller must hold mutex_. It is not recursive, so a transformation must not ask this same
// formula for its result or metadata during the pass.
void ZIERenderFormula::processFormulaLocked() {
  if (processed_) return;
  auto metadata = std::make_shared<ZIEImageMetadata>();
  resultantImage_ = previewMode_ == 0 ? quickPreviewImage(*metadata) : highQualityImage(*metadata);
  metadata_ = std::move(metadata);
  processed_ = true;
  ++passes_;
}

CIImage ZIERenderFormula::resultantImage() {
  // A null list answers without a pass, so passCount() stays 0; an empty list is not null and does
  // run one.
  if (!transformations_) return originalImage_;
  std::lock_guard lock(mutex_);
  processFormulaLocked();
  return resultantImage_;
}

std::shared_ptr<const ZIEImageMetadata> ZIERenderFormula::metadata() {
  std::lock_guard lock(mutex_);
  processFormulaLocked();
  return metadata_;
}

int ZIERenderFormula::passCount() const {
  std::lock_guard lock(mutex_);
  return passes_;
}

std::shared_ptr<platform::ui::Image> ZIERenderFormula::renderedImage() const {
  std::lock_guard lock(mutex_);
  return renderedImage_;
}

void ZIERenderFormula::setRenderedImage(std::shared_ptr<platform::ui::Image> image) {
  std::lock_guard lock(mutex_);
  renderedImage_ = std::move(image);
}

CIImage ZIERenderFormula::quickPreviewImage(ZIEImageMetadata& metadata) const {
  CIImage image = originalImage_;
  if (!transformations_) return image;
  for (const auto& t : *transformations_) {
    if (!t) continue;
    // With a null previewClass_ no step matches, and mode 0 then gives the same picture as the
    // high-quality path.
    image = (previewClass_ && t->transformationClass() == previewClass_)
                ? t->quickResultFromImage(image, metadata)
                : t->resultFromImage(image, metadata);
  }
  return image;
}

CIImage ZIERenderFormula::highQualityImage(ZIEImageMetadata& metadata) const {
  CIImage image = originalImage_;
  if (!transformations_) return image;
  for (const auto& t : *transformations_) {
    if (t) image = t->resultFromImage(image, metadata);
  }
  return image;
}

}  // namespace tolvan
