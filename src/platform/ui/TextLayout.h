#pragma once
// Lays attributed text out in lines: paragraphs split at line feeds, lines
// wrapped by word (or by character), limited to a number of lines with the
// last one truncated at the head, middle or tail, placed by the paragraph
// style (alignment, indents, spacing, minimum line height). Widths come from
// the current TextMeasurer. Positions are in points from the top left of the
// text; queries answer which character is at a point and where a range is,
// which tappable links and inline views need.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

namespace platform::ui {

class TextMeasurer;

struct TextContainer {
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  double width = kUnbounded;
  uint32_t maximumNumberOfLines = 0;  // 0: no limit
  // Overrides the paragraphs' own modes (a label's line break mode).
  std::optional<LineBreakMode> lineBreakMode;
};

struct TextLine {
  TextRange range;  // the source characters the line stands for, line feed excluded
  Rect frame;       // x, width: the drawn text (trailing spaces excluded); y, height: the line box
  double baseline = 0;
  bool truncated = false;
  // What is drawn: the source text of the line, or its truncated form with
  // "…"; per unit of it, the source index (kNotFound for the ellipsis) and
  // the x offset from frame.x (one more entry, the end).
  AttributedString shown;
  std::vector<uint32_t> sourceIndex;
  std::vector<double> offsets;
  // Where its paragraph's style puts the line: its indent and alignment.
  double indent = 0;
  TextAlignment alignment = TextAlignment::Natural;
  // The shaping of `shown` that drawing uses, kept with the line once made:
  // by measuring, when the line is its whole paragraph, else by the first
  // drawing. Opaque here (TextMeasurer::keepShaping, TextDrawing); it
  // depends on characters and fonts alone, never on colours.
  mutable std::shared_ptr<const void> shaping;
};

class TextLayout {
 public:
  TextLayout(const AttributedString& text, const TextContainer& container);
  TextLayout(const AttributedString& text, const TextContainer& container, TextMeasurer& measurer);

  const std::vector<TextLine>& lines() const { return lines_; }
  // The widest line (indents included) by the total height, unrounded.
  Size size() const { return size_; }
  bool isTruncated() const { return truncated_; }
  // The same lines placed in a container `width` wide. For a layout nothing
  // was cut from, laid out at least `width` wide, whose widest line fits in
  // `width`, this is the layout of `width` (its lines break where they did).
  TextLayout placedIn(double width) const;
  // Gives every line `color` (nullopt: none): for a text of one colour
  // only, where this is the layout of the same text in that colour.
  void setForegroundColor(const std::optional<Color>& color);
  // Roughly what the layout takes on the heap, its lines' shaping included.
  size_t memoryBytes() const;

  // The source character drawn at `point`, or TextRange::kNotFound when the
  // point is on no character (between lines, past a line's end, on "…").
  uint32_t characterIndexAt(const Point& point) const;
  // One rectangle per line for the characters of `range` that are drawn.
  std::vector<Rect> rectsForRange(TextRange range) const;
  // Their union; Rect::null() when none is drawn.
  Rect boundingRectForRange(TextRange range) const;

 private:
  void layOut(const AttributedString& text, const TextContainer& container, TextMeasurer& m);
  // Places the lines by their alignment within `width` (unbounded: within the widest).
  void align(double width);

  std::vector<TextLine> lines_;
  Size size_;
  bool truncated_ = false;
};

}  // namespace platform::ui
