#pragma once
// A test font with round numbers, the same for every family, weight and
// script. For a font of size s:
//   - every grapheme cluster (a letter, a space, a CJK ideograph, an emoji
//     with its modifiers) advances 0.5·s; a line feed advances 0;
//   - ascent 0.8·s, descent 0.2·s, line height s (no leading).
// So "Hello" in 10-point text is 25 × 10 points, and a line of 15-point text
// is 15 points high.

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

class FixedMetricTextMeasurer : public TextMeasurer {
 public:
  static constexpr double kAdvancePerSize = 0.5;
  static constexpr double kAscentPerSize = 0.8;
  static constexpr double kDescentPerSize = 0.2;

  FontMetrics metrics(const Font& font) override;
  void advances(const AttributedString& text, TextRange range, std::vector<double>& out) override;
};

}  // namespace platform::ui
