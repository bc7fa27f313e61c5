/*
 * Supplies the per-filter parts of fourteen colour filters: a class object, a copy, the name of a
 * lookup picture and, for five of them, the name of a corner picture. The rendering lives in the
 * two base classes, which reach these parts through the virtual loadLookupTable and overlayImage.
 * The filters hold no settings of their own, so two objects of one class differ only in the table
 * they currently hold.
 */
#include "frameworks/imageeditor/Transformation/ZIENamedFilters.h"

namespace tolvan {

// The class object is a function-local static, so classObject() returns the same address for the
// whole run and look-ups can compare pointers instead of names.
ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterValencia)
std::shared_ptr<ZIEImageTransformation> ZIEFilterValencia::copy() const {
  // A default instance is enough because the class has no parameters. The table is not carried
  // over: the new object starts with none and loads it on first use.
  return std::make_shared<ZIEFilterValencia>();
}
void ZIEFilterValencia::loadLookupTable() {
  // The result is null when the picture is missing or has the wrong layout. Storing that null
  // leaves the filter without a table, so a later use tries the load again.
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_valencia_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterInstant)
std::shared_ptr<ZIEImageTransformation> ZIEFilterInstant::copy() const {
  return std::make_shared<ZIEFilterInstant>();
}
void ZIEFilterInstant::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_instant_map"));
}
CIImage ZIEFilterInstant::overlayImage() const {
  // Without this override the base's empty CIImage would be returned and there would be no corner
  // picture to blend.
  return overlayImageNamed("overlay_instant_darkcorner");
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterPro)
std::shared_ptr<ZIEImageTransformation> ZIEFilterPro::copy() const {
  return std::make_shared<ZIEFilterPro>();
}
void ZIEFilterPro::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_pro_map"));
}
CIImage ZIEFilterPro::overlayImage() const {
  return overlayImageNamed("overlay_pro_darkcorner");
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterTokyo)
std::shared_ptr<ZIEImageTransformation> ZIEFilterTokyo::copy() const {
  return std::make_shared<ZIEFilterTokyo>();
}
void ZIEFilterTokyo::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_tokyo_map"));
}
CIImage ZIEFilterTokyo::overlayImage() const {
  return overlayImageNamed("overlay_tokyo_darkcorner");
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterCrema)
std::shared_ptr<ZIEImageTransformation> ZIEFilterCrema::copy() const {
  return std::make_shared<ZIEFilterCrema>();
}
void ZIEFilterCrema::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_crema_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterVivid)
std::shared_ptr<ZIEImageTransformation> ZIEFilterVivid::copy() const {
  return std::make_shared<ZIEFilterVivid>();
}
void ZIEFilterVivid::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_vivid_map"));
}
CIImage ZIEFilterVivid::overlayImage() const {
  return overlayImageNamed("overlay_vivid_darkcorner");
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterAden)
std::shared_ptr<ZIEImageTransformation> ZIEFilterAden::copy() const {
  return std::make_shared<ZIEFilterAden>();
}
void ZIEFilterAden::loadLookupTable() {
  // The picture name is the only link between the class and its colours. The compiler cannot check
  // it, so a misspelled name shows up as a null table at run time.
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_aden_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterLark)
std::shared_ptr<ZIEImageTransformation> ZIEFilterLark::copy() const {
  return std::make_shared<ZIEFilterLark>();
}
void ZIEFilterLark::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_lark_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterJuno)
std::shared_ptr<ZIEImageTransformation> ZIEFilterJuno::copy() const {
  return std::make_shared<ZIEFilterJuno>();
}
void ZIEFilterJuno::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_juno_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterLudwig)
std::shared_ptr<ZIEImageTransformation> ZIEFilterLudwig::copy() const {
  return std::make_shared<ZIEFilterLudwig>();
}
void ZIEFilterLudwig::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_ludwig_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterSlumber)
std::shared_ptr<ZIEImageTransformation> ZIEFilterSlumber::copy() const {
  return std::make_shared<ZIEFilterSlumber>();
}
void ZIEFilterSlumber::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_slumber_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterReyes)
std::shared_ptr<ZIEImageTransformation> ZIEFilterReyes::copy() const {
  return std::make_shared<ZIEFilterReyes>();
}
void ZIEFilterReyes::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_reyes_map"));
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterCaprice)
std::shared_ptr<ZIEImageTransformation> ZIEFilterCaprice::copy() const {
  return std::make_shared<ZIEFilterCaprice>();
}
void ZIEFilterCaprice::loadLookupTable() {
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_caprice_map"));
}
CIImage ZIEFilterCaprice::overlayImage() const {
  return overlayImageNamed("overlay_caprice_darkcorner");
}

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEFilterCustom)
std::shared_ptr<ZIEImageTransformation> ZIEFilterCustom::copy() const {
  return std::make_shared<ZIEFilterCustom>();
}
void ZIEFilterCustom::loadLookupTable() {
  // Despite its name this filter also reads a fixed bundle picture. A different cube has to be
  // given through setLookupTable, and copy() does not take it along.
  setLookupTable(ZIEFilterLookupTable::lookupTableNamed("lut_custom_map"));
}

}  // namespace tolvan
