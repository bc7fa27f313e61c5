/*
 * Derives all text measurements from the font size alone, so layout results can be worked out by
 * hand.
 */
#include "platform/ui/FixedMetricTextMeasurer.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

FontMetrics FixedMetricTextMeasurer::metrics(const Font& font) {
  double s = font.size();
  return {kAscentPerSize * s, kDescentPerSize * s, s};
}

void FixedMetricTextMeasurer::advances(const AttributedString& text, TextRange range,
                                       std::vector<double>& out) {
  range = range.clampedTo(text.length());
  // One entry per UTF-16 unit. A cluster's advance sits on its first unit and the rest stay 0: a
  // two-unit emoji at size 10 gives 5, 0.
  out.assign(range.length, 0.0);
  std::u16string_view units(text.utf16());
  units = units.substr(range.location, range.length);
  auto bounds = graphemeBoundaries(units);
  for (size_t i = 0; i + 1 < bounds.size(); ++i) {
    uint32_t at = bounds[i];
    if (units[at] == u'\n' || units[at] == u'\r') continue;
    // Boundaries count from the start of the range, attributes from the start of the text.
    const auto& attrs = text.attributesAt(range.location + at);
    double size = attrs.font ? attrs.font->size() : Font().size();
    out[at] = kAdvancePerSize * size;
  }
}

}  // namespace platform::ui
