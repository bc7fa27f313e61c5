/*
 * Declares one small class per filter, differing only in the pictures they name. The base class
 * decides what a filter must provide: those on ZIEFilterBase override loadLookupTable, those on
 * ZIEFilterWithOverlayBase override overlayImage as well. Type and sort order are inherited from
 * ZIEFilterBase.
 */
#pragma once
// The named filters: each loads its own lookup picture, and the overlay
// ones their dark-corner picture.

#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"

namespace tolvan {

class ZIE_EXPORT ZIEFilterValencia : public ZIEFilterBase {
  // Needed in each concrete filter, as it declares classObject, transformationClass and copy.
  // Without it the base's versions would be inherited: look-ups by exact class would take the
  // filter for its base, and copy() would not make a ZIEFilterValencia.
  ZIE_TRANSFORMATION_CLASS(ZIEFilterValencia)
 public:
  void loadLookupTable() override;
};

// The overlay base itself derives from ZIEFilterBase, so this filter still needs its own table;
// the corner picture comes on top of it.
class ZIE_EXPORT ZIEFilterInstant : public ZIEFilterWithOverlayBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterInstant)
 public:
  void loadLookupTable() override;
  CIImage overlayImage() const override;
};

class ZIE_EXPORT ZIEFilterPro : public ZIEFilterWithOverlayBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterPro)
 public:
  void loadLookupTable() override;
  CIImage overlayImage() const override;
};

class ZIE_EXPORT ZIEFilterTokyo : public ZIEFilterWithOverlayBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterTokyo)
 public:
  void loadLookupTable() override;
  CIImage overlayImage() const override;
};

class ZIE_EXPORT ZIEFilterCrema : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterCrema)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterVivid : public ZIEFilterWithOverlayBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterVivid)
 public:
  void loadLookupTable() override;
  CIImage overlayImage() const override;
};

class ZIE_EXPORT ZIEFilterAden : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterAden)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterLark : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterLark)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterJuno : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterJuno)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterLudwig : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterLudwig)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterSlumber : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterSlumber)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterReyes : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterReyes)
 public:
  void loadLookupTable() override;
};

class ZIE_EXPORT ZIEFilterCaprice : public ZIEFilterWithOverlayBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterCaprice)
 public:
  void loadLookupTable() override;
  CIImage overlayImage() const override;
};

class ZIE_EXPORT ZIEFilterCustom : public ZIEFilterBase {
  ZIE_TRANSFORMATION_CLASS(ZIEFilterCustom)
 public:
  void loadLookupTable() override;
};

}  // namespace tolvan
