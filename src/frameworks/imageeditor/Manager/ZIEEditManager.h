#pragma once
// The edit model: the picture at three sizes, the ordered stack of
// transformations (one per type, sorted by sortOrder, always holding a
// normalize), its undo history and the cache of filter thumbnails. Every
// picture request answers a formula; nothing is drawn here. The stack
// changes on the main thread only; thumbnail formulas may be asked for from
// any thread (they read a snapshot of the stack).

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "frameworks/imageeditor/Manager/ZIERenderFormula.h"
#include "frameworks/imageeditor/Manager/ZIEUndoManager.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class ZIE_EXPORT ZIEEditManager {
 public:
  using Transformations = ZIERenderFormula::Transformations;
  // Largest source the model accepts; bigger pictures are scaled down first.
  static constexpr double kMaxSourcePoints = 8192;

  explicit ZIEEditManager(std::shared_ptr<const platform::ui::Image> image);

  // Scaled so the shorter side is at most maxSize points (never enlarged),
  // drawn upright at the main screen's scale.
  static CIImage resizeImage(const platform::ui::Image& image, double maxSize);
  void pushFinalizeTransformations();

  ZIETransformationPtr getTransformationWithClass(ZIEClass cls) const;
  ZIETransformationPtr getTransformationWithType(int64_t type) const;
  ZIETransformationPtr committedTransformationWithType(int64_t type) const {
    return getTransformationWithType(type);
  }
  // A copy of the committed one, or a new default instance; never the stack's own object.
  ZIETransformationPtr getOrCreateTransformationWithClass(ZIEClass cls) const;
  template <class T>
  std::shared_ptr<T> getOrCreate() const {
    return std::static_pointer_cast<T>(getOrCreateTransformationWithClass(T::classObject()));
  }

  void commitTransformation(const ZIETransformationPtr& transformation);
  // One undo step; a null transformation empties the slot. A transformation
  // whose own type differs from `type` goes into its own slot (one per type).
  void setTransformation(const ZIETransformationPtr& transformation, int64_t type);

  static bool transformationComparator(const ZIETransformationPtr& a, const ZIETransformationPtr& b);
  Transformations transformationsIncludingNewTransformation(const ZIETransformationPtr& transformation) const;

  ZIERenderFormulaPtr previewImageWithTransformation(const ZIETransformationPtr& t) const;
  ZIERenderFormulaPtr highQualityPreviewImageWithTransformation(const ZIETransformationPtr& t) const;
  ZIERenderFormulaPtr highQualityPreviewForImage(const CIImage& image, const ZIETransformationPtr& t) const;
  ZIERenderFormulaPtr thumbnailPreviewImageWithTransformation(const ZIETransformationPtr& t);
  ZIERenderFormulaPtr imageWithAllTransformationsExcept(ZIEClass cls) const;
  ZIERenderFormulaPtr imageWithTransformationClasses(const std::vector<ZIEClass>& classes) const;
  ZIERenderFormulaPtr imageWithBaseImage(const CIImage& base, const std::vector<ZIEClass>& classes) const;
  ZIERenderFormulaPtr committedImage();
  ZIERenderFormulaPtr resultantImage() const;
  ZIERenderFormulaPtr originalImage() const;
  void resetThumbnailCache();
  size_t thumbnailCacheCount() const;

  bool canUndo() const { return undoManager_.canUndo(); }
  bool canRedo() const { return undoManager_.canRedo(); }
  void undo() { undoManager_.undo(); }
  void redo() { undoManager_.redo(); }

  ZIEUndoManager& undoManager() { return undoManager_; }
  const CIImage& thumbnailImage() const { return thumbnailImage_; }
  void setThumbnailImage(CIImage image) { thumbnailImage_ = std::move(image); }
  const CIImage& lowResImage() const { return lowResImage_; }
  void setLowResImage(CIImage image) { lowResImage_ = std::move(image); }
  const CIImage& fullImage() const { return fullImage_; }
  void setFullImage(CIImage image) { fullImage_ = std::move(image); }
  // A snapshot of the stack.
  Transformations transformations() const;

 private:
  ZIERenderFormulaPtr formula(const CIImage& base, Transformations list) const;
  static Transformations including(const Transformations& stack, const ZIETransformationPtr& t);

  mutable std::mutex mutex_;  // guards the stack, the committed formula and the cache
  ZIERenderFormulaPtr committedImage_;
  ZIEUndoManager undoManager_;
  std::map<const ZIEImageTransformation*,
           std::pair<std::weak_ptr<ZIEImageTransformation>, ZIERenderFormulaPtr>>
      thumbnailCache_;
  CIImage thumbnailImage_, lowResImage_, fullImage_;
  Transformations transformations_;
  // Counts the changes of a geometry slot, so a thumbnail built across one
  // is not cached.
  uint64_t geometryGeneration_ = 0;
};

}  // namespace tolvan
