#pragma once
// Measures with the installed fonts through pango (see FontTable for which
// font draws which family). The default measurer of the app.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

class PangoTextMeasurer : public TextMeasurer {
 public:
  FontMetrics metrics(const Font& font) override;
  void advances(const AttributedString& text, TextRange range, std::vector<double>& out) override;
  std::shared_ptr<const void> keepShaping(const AttributedString& text, TextRange range) override;

 private:
  std::unordered_map<Font, FontMetrics, FontHash> metricsCache_;
  std::vector<uint32_t> unitAtScratch_;  // reused by every measurement
};

}  // namespace platform::ui
