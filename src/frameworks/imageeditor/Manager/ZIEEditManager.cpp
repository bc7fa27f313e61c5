/*
 * Keeps the stack of edits and answers picture requests with formulas that pair a base image with
 * a list of transformations. Commits, undo and redo go through setTransformation, which records
 * the inverse, replaces or removes the entry, sorts the stack and drops the cached formulas that
 * the change outdates. Previews use a copy of the stack with the candidate put in, so trying an
 * edit does not commit it. The mutex is not recursive, so a method that holds it reads the members
 * directly and must not call the locking getters.
 */
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"

#include <algorithm>
#include <cmath>

#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace tolvan {

using platform::ui::Image;

ZIEEditManager::ZIEEditManager(std::shared_ptr<const Image> image) {
  const double s = platform::ui::Screen::main().scale();
  // A null or empty picture leaves the three bases as default CIImages, but the stack still gets
  // its normalize.
  if (image && image->pixelWidth() > 0 && image->pixelHeight() > 0) {
    thumbnailImage_ = resizeImage(*image, 44 * s + 44 * s);
    lowResImage_ = resizeImage(*image, 640);
    fullImage_ = resizeImage(*image, 1024);
  }
  undoManager_.setLevelsOfUndo(100);
  // Pushed directly and not through setTransformation, so the normalize is not an undo step.
  pushFinalizeTransformations();
}

CIImage ZIEEditManager::resizeImage(const Image& image, double maxSize) {
  const auto size = image.size();
  if (!(size.width > 0) || !(size.height > 0)) return {};
  // The larger ratio brings the shorter side to maxSize: 4000 x 3000 with 640 gives 0.16 and
  // 0.213, hence 853 x 640. A 20000 x 1000 picture gives 0.64, or 12800 x 640, which the next step
  // lowers to 0.4096, or 8192 x 410.
  double factor = std::min(1.0, std::max(maxSize / size.width, maxSize / size.height));
  // A source of absurd size is brought down so no bitmap exceeds the cap.
  factor = std::min(factor, kMaxSourcePoints / std::max(size.width, size.height));
  const double s = platform::ui::Screen::main().scale();
  double w = std::max(1.0, size.width * factor), h = std::max(1.0, size.height * factor);
  // A long, narrow picture can be within the side cap and still, at the
  // screen's scale, need more pixels than a bitmap may hold: shrink it
  // further, in proportion, until it fits (counted as the bitmap rounds up).
  auto pixels = [s](double w, double h) { return std::ceil(w * s - 1e-9) * std::ceil(h * s - 1e-9); };
  const double cap = static_cast<double>(Image::kMaxPixels);
  // Both sides shrink by the square root of the excess, so one pass is normally enough. Once a
  // side is held at 1 point only the other shrinks and more passes are needed; a picture still too
  // big after eight is answered as an empty image.
  for (int i = 0; i < 8 && pixels(w, h) > cap; ++i) {
    const double k = std::sqrt(cap / pixels(w, h)) * 0.9999;
    w = std::max(1.0, w * k);
    h = std::max(1.0, h * k);
  }
  if (pixels(w, h) > cap) return {};
  auto bitmap = image.resized({w, h}, s);
  if (!bitmap) return {};
  return CIImage::withImage(std::move(bitmap));
}

void ZIEEditManager::pushFinalizeTransformations() {
  std::lock_guard lock(mutex_);
  transformations_.push_back(std::make_shared<ZIENormalizeTransformation>());
}

ZIEEditManager::Transformations ZIEEditManager::transformations() const {
  std::lock_guard lock(mutex_);
  return transformations_;
}

// Hands out the stack's own object, so changing it would alter the committed edit without an undo
// step; getOrCreateTransformationWithClass gives a copy to edit.
ZIETransformationPtr ZIEEditManager::getTransformationWithClass(ZIEClass cls) const {
  std::lock_guard lock(mutex_);
  for (const auto& t : transformations_) {
    if (t->transformationClass() == cls) return t;
  }
  return nullptr;
}

ZIETransformationPtr ZIEEditManager::getTransformationWithType(int64_t type) const {
  std::lock_guard lock(mutex_);
  for (const auto& t : transformations_) {
    if (t->type() == type) return t;
  }
  return nullptr;
}

ZIETransformationPtr ZIEEditManager::getOrCreateTransformationWithClass(ZIEClass cls) const {
  if (!cls) return nullptr;
  if (auto committed = getTransformationWithClass(cls)) return committed->copy();
  return cls->make();
}

// Null is ignored here, while setTransformation takes null as a request to empty the slot.
void ZIEEditManager::commitTransformation(const ZIETransformationPtr& transformation) {
  if (!transformation) return;
  setTransformation(transformation, transformation->type());
}

namespace {
// Rotate, crop and normalize: what a filter thumbnail shows of the stack.
bool changesGeometry(const ZIETransformationPtr& t) {
  return t && t->isAppliedToThumbnail().value_or(false) && t->type() != ZIETransformationTypeFilter;
}
}  // namespace

void ZIEEditManager::setTransformation(const ZIETransformationPtr& t, int64_t givenType) {
  // The slot is the transformation's own, so the one-per-type rule holds.
  const int64_t type = t ? t->type() : givenType;
  // Read before the lock below is taken, because this getter locks the same mutex.
  ZIETransformationPtr old = getTransformationWithType(type);
  // Emptying a geometry slot (an undo of a crop, say) changes every thumbnail
  // as much as filling it does.
  const bool geometry = changesGeometry(t) || changesGeometry(old) || type == ZIETransformationTypeRotate ||
                        type == ZIETransformationTypeCrop || type == ZIETransformationTypeNormalize;

  // Grouping by event is switched off for a moment so that this change forms a group of its own
  // and two commits in one event can be undone separately; the former setting is then restored.
  const bool grouping = undoManager_.groupsByEvent();
  undoManager_.setGroupsByEvent(false);
  undoManager_.beginUndoGrouping();
  // The inverse is this same method with the old entry. After a first crop old is null, so undo
  // empties the crop slot; that call in turn registers putting the crop back, which serves redo.
  undoManager_.registerUndo([this, old, type] { setTransformation(old, type); });
  undoManager_.endUndoGrouping();
  undoManager_.setGroupsByEvent(grouping);

  std::lock_guard lock(mutex_);
  bool found = false;
  for (size_t i = 0; i < transformations_.size(); ++i) {
    if (transformations_[i]->type() != type) continue;
    found = true;
    if (t) {
      transformations_[i] = t;
    } else {
      transformations_.erase(transformations_.begin() + static_cast<std::ptrdiff_t>(i));
      // At index 0 this wraps to the largest size_t and the loop's ++i brings it back to 0, so the
      // entry that moved into the gap is not skipped.
      --i;
    }
  }
  if (t && !found) transformations_.push_back(t);
  std::stable_sort(transformations_.begin(), transformations_.end(), transformationComparator);
  // Clearing and counting happen under one lock, so a thumbnail being built meanwhile finds a
  // different count and is not cached. Other changes leave the thumbnails in place and drop only
  // the committed formula.
  if (geometry) {
    thumbnailCache_.clear();
    ++geometryGeneration_;
  }
  committedImage_.reset();
}

bool ZIEEditManager::transformationComparator(const ZIETransformationPtr& a, const ZIETransformationPtr& b) {
  const double sa = a ? a->sortOrder() : 0, sb = b ? b->sortOrder() : 0;
  return sa < sb;
}

ZIEEditManager::Transformations ZIEEditManager::transformationsIncludingNewTransformation(
    const ZIETransformationPtr& transformation) const {
  return including(transformations(), transformation);
}

// The candidate takes the place of the first entry of its type and any further ones are dropped,
// so the list holds that type once; a type not yet in the stack is appended before the sort. A
// null candidate gives the stack alone, sorted.
ZIEEditManager::Transformations ZIEEditManager::including(const Transformations& stack,
                                                          const ZIETransformationPtr& t) {
  Transformations list;
  bool found = false;
  for (const auto& entry : stack) {
    if (t && entry->type() == t->type()) {
      if (!found) list.push_back(t);
      found = true;
    } else {
      list.push_back(entry);
    }
  }
  if (t && !found) list.push_back(t);
  std::stable_sort(list.begin(), list.end(), transformationComparator);
  return list;
}

ZIERenderFormulaPtr ZIEEditManager::formula(const CIImage& base, Transformations list) const {
  return std::make_shared<ZIERenderFormula>(base, std::move(list));
}

ZIERenderFormulaPtr ZIEEditManager::previewImageWithTransformation(const ZIETransformationPtr& t) const {
  return std::make_shared<ZIERenderFormula>(lowResImage_, transformationsIncludingNewTransformation(t), 0,
                                            t ? t->transformationClass() : nullptr);
}

ZIERenderFormulaPtr ZIEEditManager::highQualityPreviewImageWithTransformation(
    const ZIETransformationPtr& t) const {
  return highQualityPreviewForImage(lowResImage_, t);
}

ZIERenderFormulaPtr ZIEEditManager::highQualityPreviewForImage(const CIImage& image,
                                                               const ZIETransformationPtr& t) const {
  return std::make_shared<ZIERenderFormula>(image, transformationsIncludingNewTransformation(t), 1,
                                            t ? t->transformationClass() : nullptr);
}

ZIERenderFormulaPtr ZIEEditManager::thumbnailPreviewImageWithTransformation(const ZIETransformationPtr& t) {
  if (!t) return nullptr;
  Transformations stack;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = thumbnailCache_.find(t.get());
    // The key is a bare address, which a later object may reuse once the first is freed; comparing
    // the weak pointer makes sure the entry was made for this very object.
    if (it != thumbnailCache_.end() && it->second.first.lock() == t) return it->second.second;
    stack = transformations_;
    generation = geometryGeneration_;
  }
  // Built without the lock (the transformations are asked for their type
  // and kind): the main thread may change the geometry meanwhile.
  Transformations list;
  for (const auto& entry : including(stack, t)) {
    if (entry->isAppliedToThumbnail().has_value() || entry->type() == ZIETransformationTypeFilter) {
      list.push_back(entry);
    }
  }
  auto f = formula(thumbnailImage_, std::move(list));
  std::lock_guard lock(mutex_);
  // A formula built over a stack whose geometry has changed since answers
  // this request but is not kept: the next one builds afresh.
  if (generation == geometryGeneration_) thumbnailCache_[t.get()] = {t, f};
  return f;
}

ZIERenderFormulaPtr ZIEEditManager::imageWithAllTransformationsExcept(ZIEClass cls) const {
  Transformations list;
  for (const auto& entry : transformations()) {
    if (entry->transformationClass() != cls) list.push_back(entry);
  }
  return formula(lowResImage_, std::move(list));
}

ZIERenderFormulaPtr ZIEEditManager::imageWithTransformationClasses(
    const std::vector<ZIEClass>& classes) const {
  return imageWithBaseImage(lowResImage_, classes);
}

ZIERenderFormulaPtr ZIEEditManager::imageWithBaseImage(const CIImage& base,
                                                       const std::vector<ZIEClass>& classes) const {
  // The list follows the stack's order, not the order of classes, so the caller may name them in
  // any sequence.
  Transformations list;
  for (const auto& entry : transformations()) {
    if (std::find(classes.begin(), classes.end(), entry->transformationClass()) != classes.end()) {
      list.push_back(entry);
    }
  }
  return formula(base, std::move(list));
}

// Calls between two changes of the stack get the same formula object, so a bitmap that a renderer
// has stored in it can be used again.
ZIERenderFormulaPtr ZIEEditManager::committedImage() {
  std::lock_guard lock(mutex_);
  if (!committedImage_) committedImage_ = std::make_shared<ZIERenderFormula>(lowResImage_, transformations_);
  return committedImage_;
}

ZIERenderFormulaPtr ZIEEditManager::resultantImage() const {
  return formula(fullImage_, transformations());
}

// Passes no list at all, as distinct from the empty list that a request by class can yield.
ZIERenderFormulaPtr ZIEEditManager::originalImage() const {
  return std::make_shared<ZIERenderFormula>(fullImage_, std::nullopt);
}

void ZIEEditManager::resetThumbnailCache() {
  std::lock_guard lock(mutex_);
  thumbnailCache_.clear();
}

size_t ZIEEditManager::thumbnailCacheCount() const {
  std::lock_guard lock(mutex_);
  return thumbnailCache_.size();
}

}  // namespace tolvan
