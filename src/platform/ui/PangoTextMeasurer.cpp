#include "platform/ui/PangoTextMeasurer.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/ui/AttributedString.h"
#include "platform/ui/PangoTextSupport.h"

namespace platform::ui {

FontMetrics PangoTextMeasurer::metrics(const Font& font) {
  auto it = metricsCache_.find(font);
  if (it != metricsCache_.end()) return it->second;
  // The metrics of the first font of the family list (the Latin face), as the
  // phone reports a font's own ascender and descender.
  PangoFontMetrics* m =
      pango_context_get_metrics(pangotext::context(), pangotext::fontDescription(font), nullptr);
  FontMetrics out;
  out.ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
  out.descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
  double height = pango_font_metrics_get_height(m) / double(PANGO_SCALE);
  out.lineHeight = std::max(height, out.ascent + out.descent);
  pango_font_metrics_unref(m);
  metricsCache_.emplace(font, out);
  return out;
}

std::shared_ptr<const void> PangoTextMeasurer::keepShaping(const AttributedString& text, TextRange range) {
  // The unstyled layout drawing takes for a line of one colour: the one
  // measuring just shaped (the shaped layouts' cache still holds it).
  range = range.clampedTo(text.length());
  if (range.length == 0) return nullptr;
  return pangotext::keep(pangotext::shapedLayout(text, range).layout);
}

void PangoTextMeasurer::advances(const AttributedString& text, TextRange range, std::vector<double>& out) {
  range = range.clampedTo(text.length());
  out.assign(range.length, 0.0);
  if (range.length == 0) return;
  const auto& built = pangotext::shapedLayout(text, range);
  // Byte offset -> UTF-16 index within the range (the first unit at an
  // offset); a flat table, as the offsets run from 0 to the text's length.
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t>& unitAt = unitAtScratch_;
  unitAt.assign(size_t(built.byteOffsets[range.length]) + 1, kNone);
  for (uint32_t i = range.length; i-- > 0;) unitAt[built.byteOffsets[i]] = i;

  PangoLayoutIter* iter = pango_layout_get_iter(built.layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
    const auto index = static_cast<size_t>(pango_layout_iter_get_index(iter));
    if (index < unitAt.size() && unitAt[index] != kNone)
      out[unitAt[index]] += logical.width / double(PANGO_SCALE);
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
}

}  // namespace platform::ui
