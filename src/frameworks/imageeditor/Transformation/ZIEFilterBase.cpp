/*
 * Recolours a picture through a colour cube read from a named picture, and can blend a stretched
 * overlay over the result. The first render calls loadLookupTable() and keeps the table it sets;
 * the version here sets none, and without a table the input comes back unchanged. The overlay
 * variant runs this recolouring first and blends onto its result.
 */
#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"

#include <map>
#include <string>

#include "frameworks/imageeditor/Utility/ZIELookupTableData.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::AffineTransform;

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterBase)
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterWithOverlayBase)
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterIdentity)

std::shared_ptr<ZIEImageTransformation> ZIEFilterBase::copy() const {
  // The table is not copied; the new filter asks for one on its first render.
  return std::make_shared<ZIEFilterBase>();
}
std::shared_ptr<ZIEImageTransformation> ZIEFilterWithOverlayBase::copy() const {
  return std::make_shared<ZIEFilterWithOverlayBase>();
}
std::shared_ptr<ZIEImageTransformation> ZIEFilterIdentity::copy() const {
  return std::make_shared<ZIEFilterIdentity>();
}

std::shared_ptr<ZIEFilterLookupTable> ZIEFilterLookupTable::lookupTableNamed(std::string_view name) {
  auto picture = ZIEGetImage(name);
  if (!picture) return nullptr;
  auto table = std::make_shared<ZIEFilterLookupTable>();
  table->setData(ZIELookupTableDataFromImage(picture.get()));
  return table;
}

CIImage ZIEFilterLookupTable::resultFromImage(const CIImage& image) const {
  // A table without data (a picture of the wrong layout) leaves the picture.
  if (!data_) return image;
  CIImage out = image.colorCubeApplied(kZIELookupTableDimension, data_);
  return out.isNull() ? image : out;
}

void ZIEFilterBase::loadLookupTable() {
  setLookupTable(nullptr);
}

std::shared_ptr<ZIEFilterLookupTable> ZIEFilterBase::lookupTable() const {
  std::lock_guard lock(mutex_);
  return lookupTable_;
}

void ZIEFilterBase::setLookupTable(std::shared_ptr<ZIEFilterLookupTable> table) {
  std::lock_guard lock(mutex_);
  lookupTable_ = std::move(table);
}

// No lock is held here, because loadLookupTable() calls setLookupTable(), which takes the same
// non-recursive mutex. Two threads may therefore both load, and the table stored last stays.
std::shared_ptr<ZIEFilterLookupTable> ZIEFilterBase::ensureLookupTable() {
  if (auto table = lookupTable()) return table;
  loadLookupTable();
  return lookupTable();
}

CIImage ZIEFilterBase::resultFromImage(const CIImage& image, ZIEImageMetadata&) {
  auto table = ensureLookupTable();
  if (!table) return image;
  return table->resultFromImage(image);
}

CIImage ZIEFilterWithOverlayBase::overlayImageNamed(const char* name) {
  // Shared by all filters in the process. A picture that is not found is not remembered, so the
  // next call looks for it again.
  static std::mutex mutex;
  static std::map<std::string, CIImage> kept;
  std::lock_guard lock(mutex);
  if (auto it = kept.find(name); it != kept.end()) return it->second;
  auto picture = ZIEGetImage(name);
  if (!picture) return {};
  CIImage image = CIImage::withImage(std::move(picture));
  kept.emplace(name, image);
  return image;
}

CIImage ZIEFilterWithOverlayBase::resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) {
  CIImage base = ZIEFilterBase::resultFromImage(image, metadata);
  CIImage overlay = overlayImage();
  if (overlay.isNull() || base.isNull()) return base;
  const auto be = base.extent(), oe = overlay.extent();
  // Guards the divisions below; written as a negation, it also turns away NaN.
  if (!(oe.width() > 0) || !(oe.height() > 0)) return base;
  // Each axis is stretched on its own: a 512 by 512 overlay on a 1024 by 768 picture is scaled by
  // 2 and 1.5.
  CIImage scaled =
      overlay.transformed(AffineTransform::scale(be.width() / oe.width(), be.height() / oe.height()));
  return scaled.overlayBlended(base);
}

}  // namespace tolvan
