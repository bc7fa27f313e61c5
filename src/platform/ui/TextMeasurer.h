#pragma once
// Where text widths and font metrics come from. Layout (TextLayout) breaks
// lines, truncates and places them; it asks the current measurer only how
// wide each character is and how tall a font's lines are. Two measurers:
// pango (the installed fonts; the default, used for drawing and the app) and
// FixedMetricTextMeasurer (round numbers for tests that assert sizes).

#include <memory>
#include <vector>

#include "platform/ui/TextRange.h"

namespace platform::ui {

class AttributedString;
class Font;

struct FontMetrics {
  double ascent = 0;      // above the baseline
  double descent = 0;     // below the baseline, positive
  double lineHeight = 0;  // ascent + descent + leading

  double leading() const { return lineHeight - ascent - descent; }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  virtual FontMetrics metrics(const Font& font) = 0;
  // The advance of every UTF-16 unit of `range` of `text`, laid out as one
  // line without breaks: a character (grapheme cluster) has its width on its
  // first unit and 0 on the rest; `out` gets range.length entries. Runs
  // without a font use Font() (the system font of 17 points). Attachment
  // characters may be given any width: layout uses their bounds.
  virtual void advances(const AttributedString& text, TextRange range, std::vector<double>& out) = 0;
  // What drawing `range` of `text` as one line needs of the shaping just
  // measured for it (TextLine::shaping), so that it is not shaped again;
  // null when drawing has nothing to take from this measurer.
  virtual std::shared_ptr<const void> keepShaping(const AttributedString& /*text*/, TextRange /*range*/) {
    return nullptr;
  }

  // The measurer in force on this process (pango unless a test set another).
  static TextMeasurer& current();
  // nullptr restores pango.
  static void setCurrent(std::shared_ptr<TextMeasurer> measurer);
};

// Installs a measurer for a scope (a test), restoring the previous one after.
class ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
  ~ScopedTextMeasurer();
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  std::shared_ptr<TextMeasurer> previous_;
};

}  // namespace platform::ui
