/*
 * Supplies the editor's stock English texts and the display names of its tools and filters. Names
 * come from one fixed table keyed by class name, and a class outside the table has no name but is
 * still enabled.
 */
#include "frameworks/imageeditor/Configuration/ZIEImageEditorSampleConfiguration.h"

#include <map>
#include <string_view>

namespace tolvan {
namespace {

const std::map<std::string_view, const char*>& names() {
  // Built on the first call and kept for the process. The string_view keys point to literals, so
  // they stay valid.
  static const std::map<std::string_view, const char*> table{
      {"ZIEBrightnessTransformation", "Brightness"},
      {"ZIESaturationTransformation", "Saturation"},
      {"ZIEContrastTransformation", "Contrast"},
      {"ZIEBlurTransformation", "Blur"},
      {"ZIERotateTransformation", "Rotate"},
      {"ZIECropTransformation", "Crop"},
      {"ZIEFilterIdentity", "Original"},
      {"ZIEFilterAden", "Nocturne"},
      {"ZIEFilterCrema", "Fugue"},
      {"ZIEFilterJuno", "Overture"},
      {"ZIEFilterLark", "Opera"},
      {"ZIEFilterLudwig", "Serenade"},
      {"ZIEFilterReyes", "Rhapsody"},
      {"ZIEFilterSlumber", "Symphony"},
      {"ZIEFilterTokyo", "Etude"},
      {"ZIEFilterValencia", "Cantata"},
      {"ZIEFilterCaprice", "Prelude"},
      {"ZIEFilterInstant", "Homophony"},
      {"ZIEFilterVivid", "March"},
      {"ZIEFilterPro", "Chorale"},
  };
  return table;
}

}  // namespace

std::string ZIEImageEditorSampleConfiguration::title() const {
  return "Edit Image";
}
std::string ZIEImageEditorSampleConfiguration::nextButton() const {
  return "SAVE";
}

std::optional<std::string> ZIEImageEditorSampleConfiguration::nameForTransformation(ZIEClass cls) const {
  // The overload that takes a transformation object passes a null class for a null object, which
  // ends here.
  if (!cls) return std::nullopt;
  // The match is exact: "ZIEFilterAden" gives "Nocturne", while a subclass with its own class name
  // gives none.
  auto it = names().find(cls->name);
  if (it == names().end()) return std::nullopt;
  return std::string(it->second);
}

// Every class of the table is enabled, and so is any other.
bool ZIEImageEditorSampleConfiguration::isTransformationEnabled(ZIEClass) const {
  return true;
}

}  // namespace tolvan
