#pragma once
// How the lines of a paragraph are placed: alignment, line breaking, spacing
// and indents, in points.

namespace platform::ui {

enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class LineBreakMode {
  WordWrap = 0,
  CharWrap = 1,
  Clip = 2,
  TruncateHead = 3,
  TruncateTail = 4,
  TruncateMiddle = 5,
};

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  double lineSpacing = 0;        // added between lines, not after the last
  double minimumLineHeight = 0;  // 0: the font's own
  double maximumLineHeight = 0;  // 0: no limit
  double firstLineHeadIndent = 0;
  double headIndent = 0;        // every line but the first
  double paragraphSpacing = 0;  // after a paragraph's last line (hard breaks)

  bool operator==(const ParagraphStyle&) const = default;
};

}  // namespace platform::ui
