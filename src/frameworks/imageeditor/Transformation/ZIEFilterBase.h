#pragma once
// The colour filters: a 33-level colour cube read from a lookup picture of
// the bundle, optionally with a dark-corner picture overlay-blended over it.
// All share the filter slot of the stack. ZIEFilterIdentity fills the slot
// and changes nothing.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIEFilterLookupTable {
 public:
  // The table of the bundle's picture `name`; null when it is missing or
  // not in the tile layout.
  static std::shared_ptr<ZIEFilterLookupTable> lookupTableNamed(std::string_view name);

  CIImage resultFromImage(const CIImage& image) const;
  const std::shared_ptr<const std::vector<float>>& data() const { return data_; }
  void setData(std::shared_ptr<const std::vector<float>> data) { data_ = std::move(data); }

 private:
  std::shared_ptr<const std::vector<float>> data_;
};

class ZIE_EXPORT ZIEFilterBase : public ZIEImageTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterBase)
 public:
  int64_t type() const override { return ZIETransformationTypeFilter; }
  double sortOrder() const override { return 3.0; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;

  // Sets lookupTable: none for the base class, the named picture's table for
  // a named filter.
  virtual void loadLookupTable();
  // The loaded table; loaded on first use, tried again while missing.
  std::shared_ptr<ZIEFilterLookupTable> lookupTable() const;
  void setLookupTable(std::shared_ptr<ZIEFilterLookupTable> table);

 protected:
  // The table, loaded when absent (safe when two threads render one filter).
  std::shared_ptr<ZIEFilterLookupTable> ensureLookupTable();

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<ZIEFilterLookupTable> lookupTable_;
};

class ZIE_EXPORT ZIEFilterWithOverlayBase : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterWithOverlayBase)
 public:
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
  // The class's overlay picture, read once per class and kept; null for the
  // base class and while the picture cannot be read.
  virtual CIImage overlayImage() const { return {}; }

 protected:
  static CIImage overlayImageNamed(const char* name);
};

class ZIE_EXPORT ZIEFilterIdentity : public ZIEImageTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterIdentity)
 public:
  int64_t type() const override { return ZIETransformationTypeFilter; }
  double sortOrder() const override { return 3.0; }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata&) override { return image; }
};

}  // namespace tolvan
