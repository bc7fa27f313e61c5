/*
 * Breaks attributed text into lines for a container and answers where characters lie in them.
 * layOut goes paragraph by paragraph: it measures the units, turns the advances into running sums,
 * finds each line's end with lineEnd and has a LineBuilder make the line, whole or cut with an
 * ellipsis. align then sets each line's x, so it runs once the lines and size_ are known. Hit
 * testing and range rectangles read the finished lines through two parallel lists: sourceIndex
 * holds the text position of each drawn unit, offsets its left edge plus one closing entry.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

namespace {

constexpr char16_t kEllipsis = 0x2026;
// Widths are differences of floating-point sums, so text that fits exactly can come out a hair too
// wide; without this slack it would wrap or be cut.
constexpr double kFitTolerance = 1e-6;

// U+2028, the line separator, is not among these: it stays inside its paragraph, and
// isTrailingSpace keeps its width from counting at a line's end.
bool isParagraphEnd(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x2029;
}
bool isTrailingSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x3000 || c == 0x2028;
}

// One paragraph being laid out: its text, advances and break positions, all
// indexed from the paragraph's start.
struct Paragraph {
  const AttributedString& text;
  TextRange range;
  std::vector<double> prefix;  // prefix[i] = width of units [0, i)
  std::vector<uint32_t> graphemes;
  std::vector<LineBreak> breaks;

  char16_t unit(uint32_t i) const { return text.utf16()[range.location + i]; }
  // Advances of 5, 7 and 6 give the sums 0, 5, 12 and 18, so width(1, 3) is 18 - 5 = 13 without
  // adding up units again.
  double width(uint32_t from, uint32_t to) const { return prefix[to] - prefix[from]; }
  // Width without the spaces that hang at the end of a line.
  double trimmedWidth(uint32_t from, uint32_t to) const {
    while (to > from && isTrailingSpace(unit(to - 1))) --to;
    return width(from, to);
  }
};

struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double leading = 0;
};

void addFont(LineMetrics& lm, TextMeasurer& m, const TextAttributes& a) {
  if (a.attachment) {
    // Bounds are relative to the baseline with y upwards: y = -4 and height 20 give an ascent of
    // 16 and a descent of 4.
    Rect b = a.attachment->bounds();
    lm.ascent = std::max(lm.ascent, b.y() + b.height());
    lm.descent = std::max(lm.descent, -b.y());
    return;
  }
  FontMetrics f = m.metrics(a.font.value_or(Font()));
  lm.ascent = std::max(lm.ascent, f.ascent);
  lm.descent = std::max(lm.descent, f.descent);
  lm.leading = std::max(lm.leading, f.leading());
}

double ellipsisWidth(TextMeasurer& m, const TextAttributes& a) {
  std::vector<double> adv;
  AttributedString e = AttributedString::fromUtf16(std::u16string(1, kEllipsis), a);
  m.advances(e, {0, 1}, adv);
  return adv.empty() ? 0 : adv[0];
}

class LineBuilder {
 public:
  // Keeps references only, so the measurer and the paragraph must outlive the builder; layOut
  // makes a new one for each paragraph.
  LineBuilder(TextMeasurer& m, const Paragraph& p) : m_(m), p_(p) {}

  // The line of source units [from, to), drawn as they are.
  TextLine plain(uint32_t from, uint32_t to) {
    TextLine line;
    line.range = {p_.range.location + from, to - from};
    line.shown = p_.text.substring(line.range);
    line.offsets.reserve(to - from + 1);
    for (uint32_t i = from; i < to; ++i) {
      line.sourceIndex.push_back(p_.range.location + i);
      line.offsets.push_back(p_.width(from, i));
    }
    line.offsets.push_back(p_.width(from, to));
    // The frame leaves out trailing spaces while offsets keep them: "hello " at 10 a unit is 50
    // wide, but its last offset is 60. Alignment thus ignores the hanging space, and a tap can
    // still find it.
    line.frame.size.width = p_.trimmedWidth(from, to);
    return line;
  }

  // The rest of the paragraph from `from`, cut to `avail` with an ellipsis
  // at the head, middle or tail.
  TextLine truncated(uint32_t from, double avail, LineBreakMode mode) {
    const auto& g = p_.graphemes;
    uint32_t end = p_.range.length;
    auto firstAt = std::lower_bound(g.begin(), g.end(), from);
    uint32_t headEnd = from;
    uint32_t tailStart = end;
    // Picks what is kept, [from, headEnd) and [tailStart, end), for an ellipsis `ew` wide. It
    // resets both ends first because it may run twice. Cuts fall on grapheme boundaries, so no
    // character is split.
    auto choose = [&](double ew) {
      double budget = std::max(0.0, avail - ew);
      headEnd = from;
      tailStart = end;
      if (mode == LineBreakMode::TruncateTail) {
        for (auto it = firstAt; it != g.end() && p_.trimmedWidth(from, *it) <= budget + kFitTolerance; ++it) {
          headEnd = *it;
        }
      } else if (mode == LineBreakMode::TruncateHead) {
        for (auto it = g.rbegin();
             it != g.rend() && *it >= from && p_.width(*it, end) <= budget + kFitTolerance; ++it) {
          tailStart = *it;
        }
      } else {  // middle: half the room for each side, the tail taking what the head leaves
        for (auto it = firstAt; it != g.end() && p_.width(from, *it) <= budget / 2 + kFitTolerance; ++it) {
          headEnd = *it;
        }
        // With 100 available and an ellipsis of 10 the budget is 90. A head that reaches 40 of its
        // 45 leaves 50 for the tail. Stopping at headEnd keeps the two sides from overlapping.
        double left = budget - p_.width(from, headEnd);
        for (auto it = g.rbegin();
             it != g.rend() && *it >= headEnd && p_.width(*it, end) <= left + kFitTolerance; ++it) {
          tailStart = *it;
        }
      }
      // Spaces next to the ellipsis would only widen the gap.
      while (headEnd > from && isTrailingSpace(p_.unit(headEnd - 1))) --headEnd;
      while (tailStart < end && isTrailingSpace(p_.unit(tailStart))) ++tailStart;
    };
    // The ellipsis looks like the text it follows (or, cut at the head, the
    // text after it); measured first in the style of the line's start.
    auto styleAt = [&] {
      // If no tail is kept, the paragraph's last unit gives the style; the subtraction is skipped
      // when nothing lies between from and end.
      if (mode == LineBreakMode::TruncateHead) return tailStart < end ? tailStart : end - (end > from);
      return headEnd > from ? headEnd - 1 : from;
    };
    double ew = ellipsisWidth(m_, p_.text.attributesAt(p_.range.location + from));
    choose(ew);
    const TextAttributes& ellipsisAttrs = p_.text.attributesAt(p_.range.location + styleAt());
    double styledWidth = ellipsisWidth(m_, ellipsisAttrs);
    // A wider ellipsis in its final style needs a new cut, or the line would overrun. A narrower
    // one keeps the first cut and merely leaves some room.
    if (styledWidth > ew + kFitTolerance) choose(styledWidth);
    ew = styledWidth;

    TextLine line;
    line.truncated = true;
    line.range = {p_.range.location + from, end - from};
    double x = 0;
    auto appendSource = [&](uint32_t a, uint32_t b) {
      line.shown.append(p_.text.substring({p_.range.location + a, b - a}));
      for (uint32_t i = a; i < b; ++i) {
        line.sourceIndex.push_back(p_.range.location + i);
        line.offsets.push_back(x);
        x += p_.width(i, i + 1);
      }
    };
    appendSource(from, headEnd);
    line.shown.append(AttributedString::fromUtf16(std::u16string(1, kEllipsis), ellipsisAttrs));
    // The ellipsis stands for no single source unit, so a tap on it finds no character and range
    // rectangles skip it.
    line.sourceIndex.push_back(TextRange::kNotFound);
    line.offsets.push_back(x);
    x += ew;
    if (mode != LineBreakMode::TruncateTail) appendSource(tailStart, end);
    line.offsets.push_back(x);
    line.frame.size.width = x;
    return line;
  }

  void measure(TextLine& line, const ParagraphStyle& style) {
    LineMetrics lm;
    if (line.shown.empty()) {
      // An empty line has no run to measure, so its height comes from the attributes at its own
      // position, or from the unit before when that is the end of the text.
      uint32_t at = line.range.location;
      addFont(lm, m_, p_.text.attributesAt(at > 0 && at >= p_.text.length() ? at - 1 : at));
    }
    line.shown.enumerateRuns({0, line.shown.length()}, [&](const TextAttributes& a, TextRange) {
      addFont(lm, m_, a);
      return true;
    });
    double h = lm.ascent + lm.descent + lm.leading;
    if (style.minimumLineHeight > 0) h = std::max(h, style.minimumLineHeight);
    // Applied after the minimum, so the maximum wins if the two contradict each other; zero means
    // no bound.
    if (style.maximumLineHeight > 0) h = std::min(h, style.maximumLineHeight);
    line.frame.size.height = h;
    // Extra height of a minimum line height goes above the text, as on the phone.
    line.baseline = h - lm.descent;
  }

 private:
  TextMeasurer& m_;
  const Paragraph& p_;
};

// The end of the line starting at `from`: the furthest break whose text fits,
// else the furthest character that fits (at least one character).
uint32_t lineEnd(const Paragraph& p, uint32_t from, double avail, bool byCharacter) {
  uint32_t best = from;
  if (!byCharacter) {
    auto it = std::upper_bound(p.breaks.begin(), p.breaks.end(), from,
                               [](uint32_t v, const LineBreak& b) { return v < b.index; });
    // With breaks at 6 and 11, 10 a unit and 80 available, "hello world" ends its line at 6:
    // "hello " counts as 50, the whole as 110. A mandatory break ends the line even if more would
    // fit.
    for (; it != p.breaks.end(); ++it) {
      if (p.trimmedWidth(from, it->index) > avail + kFitTolerance) break;
      best = it->index;
      if (it->mandatory) break;
    }
    if (best > from) return best;
  }
  auto g = std::upper_bound(p.graphemes.begin(), p.graphemes.end(), from);
  if (g == p.graphemes.end()) return p.range.length;
  best = *g;  // always at least one character, even when it is too wide
  for (++g; g != p.graphemes.end() && p.trimmedWidth(from, *g) <= avail + kFitTolerance; ++g) {
    best = *g;
  }
  return best;
}

}  // namespace

TextLayout::TextLayout(const AttributedString& text, const TextContainer& container)
    : TextLayout(text, container, TextMeasurer::current()) {}

TextLayout::TextLayout(const AttributedString& text, const TextContainer& container, TextMeasurer& measurer) {
  layOut(text, container, measurer);
}

void TextLayout::layOut(const AttributedString& text, const TextContainer& container, TextMeasurer& m) {
  const std::u16string& units = text.utf16();
  const uint32_t limit = container.maximumNumberOfLines;
  double y = 0;
  double widest = 0;
  static const ParagraphStyle kDefaultStyle;

  uint32_t start = 0;
  while (start < units.size()) {
    uint32_t end = start;
    while (end < units.size() && !isParagraphEnd(units[end])) ++end;
    uint32_t next = end;
    if (next < units.size()) {
      // "\r\n" counts as one paragraph end; taken as two it would add an empty line between the
      // paragraphs.
      next += (units[next] == u'\r' && next + 1 < units.size() && units[next + 1] == u'\n') ? 2 : 1;
    }

    Paragraph p{text, {start, end - start}, {}, {}, {}};
    std::vector<double> adv;
    m.advances(text, p.range, adv);
    text.enumerateRuns(p.range, [&](const TextAttributes& a, TextRange r) {
      if (a.attachment) {
        double w = a.attachment->bounds().width();
        // An attachment takes its width from its bounds, not from the measurer: the run's first
        // unit carries it all and the rest get zero. This must come before the sums are built.
        for (uint32_t i = r.location; i < r.end(); ++i) adv[i - start] = i == r.location ? w : 0;
      }
      return true;
    });
    p.prefix.assign(adv.size() + 1, 0.0);
    for (size_t i = 0; i < adv.size(); ++i) p.prefix[i + 1] = p.prefix[i] + adv[i];
    std::u16string_view paraText(units.data() + start, end - start);
    p.graphemes = graphemeBoundaries(paraText);

    const TextAttributes& first = text.attributesAt(start);
    // The style at the paragraph's first unit holds for the whole paragraph. An empty paragraph
    // takes it from its terminator.
    const ParagraphStyle& style = first.paragraphStyle ? *first.paragraphStyle : kDefaultStyle;
    LineBreakMode mode = container.lineBreakMode.value_or(style.lineBreakMode);
    bool byCharacter = mode == LineBreakMode::CharWrap;
    if (!byCharacter) p.breaks = lineBreakOpportunities(paraText);

    LineBuilder builder(m, p);
    const size_t linesBefore = lines_.size();
    uint32_t pos = 0;
    bool firstLine = true;
    // The body runs at least once, so an empty paragraph still yields a line with a height.
    do {
      double indent = firstLine ? style.firstLineHeadIndent : style.headIndent;
      double avail = container.width - indent;
      bool lastAllowed = limit > 0 && lines_.size() + 1 == limit;
      uint32_t stop = lineEnd(p, pos, avail, byCharacter);
      // Text is left over either in this paragraph or after its terminator, so with a limit of 1
      // "a\nb" is cut too, although "a" itself fits.
      bool moreAfter = stop < p.range.length || next < units.size();
      TextLine line;
      if (lastAllowed && moreAfter &&
          (mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
           mode == LineBreakMode::TruncateMiddle)) {
        line = builder.truncated(pos, avail, mode);
        truncated_ = true;
      } else {
        line = builder.plain(pos, stop);
        if (lastAllowed && moreAfter) truncated_ = true;
      }
      builder.measure(line, style);
      line.frame.origin = {indent, y};
      line.indent = indent;
      line.alignment = style.alignment;
      line.baseline += y;
      y += line.frame.height();
      widest = std::max(widest, indent + line.frame.width());
      pos = line.truncated ? p.range.length : stop;
      lines_.push_back(std::move(line));
      firstLine = false;
      if (limit > 0 && lines_.size() >= limit) break;
      // Spacing is added only when more text follows, so none hangs below the last line. Between
      // paragraphs lineSpacing and paragraphSpacing add up.
      if (pos < p.range.length || next < units.size()) y += style.lineSpacing;
    } while (pos < p.range.length);
    // A paragraph on one line draws with the shaping just measured for it.
    if (lines_.size() == linesBefore + 1 && !lines_.back().truncated && lines_.back().range == p.range)
      lines_.back().shaping = m.keepShaping(text, p.range);

    if (limit > 0 && lines_.size() >= limit) break;
    if (next < units.size()) y += style.paragraphSpacing;
    start = next;
  }

  size_ = {widest, y};
  align(container.width);
}

// Each x is worked out afresh from the indent, so this can be repeated with other widths. In a box
// of 200 an indent of 20 and a line of 100 leave 80: centred the line starts at 60, on the right
// at 100.
void TextLayout::align(double width) {
  // Alignment within the container, or within the widest line when unbounded.
  double box = std::isfinite(width) ? width : size_.width;
  for (TextLine& line : lines_) {
    double room = std::max(0.0, box - line.indent - line.frame.width());
    switch (line.alignment) {
      case TextAlignment::Center:
        line.frame.origin.x = line.indent + room / 2;
        break;
      case TextAlignment::Right:
        line.frame.origin.x = line.indent + room;
        break;
      default:
        line.frame.origin.x = line.indent;
        break;
    }
  }
}

// Moves the lines of a copy sideways only; breaks, heights and size_ stay as laid out, so nothing
// is measured again.
TextLayout TextLayout::placedIn(double width) const {
  TextLayout placed = *this;
  placed.align(width);
  return placed;
}

// Changes the drawn text alone, since colour has no effect on widths or breaks. Null removes the
// colour attribute from every line, including colours that came with the text.
void TextLayout::setForegroundColor(const std::optional<Color>& color) {
  for (TextLine& line : lines_) {
    if (color) {
      TextAttributes a;
      a.foregroundColor = color;
      line.shown.addAttributes(a, {0, line.shown.length()});
    } else {
      line.shown.removeAttribute(kForegroundColorAttributeName, {0, line.shown.length()});
    }
  }
}

size_t TextLayout::memoryBytes() const {
  // Shaped text for drawing takes about this much per line (pango's glyphs,
  // clusters and attributes).
  constexpr size_t kShapingBytes = 1700;
  size_t n = sizeof(*this) + lines_.capacity() * sizeof(TextLine);
  for (const TextLine& line : lines_) {
    // An estimate: for each drawn unit the character, its source index and its offset, for each
    // run its attributes.
    n += line.shown.length() * (sizeof(char16_t) + sizeof(uint32_t) + sizeof(double)) +
         line.shown.runs().size() * sizeof(TextAttributes) + kShapingBytes;
  }
  return n;
}

uint32_t TextLayout::characterIndexAt(const Point& point) const {
  for (const auto& line : lines_) {
    if (point.y < line.frame.y() || point.y >= line.frame.y() + line.frame.height()) continue;
    double x = point.x - line.frame.x();
    for (size_t k = 0; k < line.sourceIndex.size(); ++k) {
      // Offsets have one entry more than sourceIndex, which makes k + 1 valid for the last unit.
      // Intervals are half-open, so a shared edge belongs to the unit on its right and zero-width
      // units are never hit.
      if (x >= line.offsets[k] && x < line.offsets[k + 1]) return line.sourceIndex[k];
    }
    return TextRange::kNotFound;
  }
  return TextRange::kNotFound;
}

std::vector<Rect> TextLayout::rectsForRange(TextRange range) const {
  std::vector<Rect> out;
  for (const auto& line : lines_) {
    // Starting with from above to means a line without units of the range fails the check below
    // and adds no rectangle. Other lines add one each, spanning from the first to the last
    // matching unit, ellipsis between them included.
    double from = std::numeric_limits<double>::infinity();
    double to = -from;
    for (size_t k = 0; k < line.sourceIndex.size(); ++k) {
      uint32_t s = line.sourceIndex[k];
      if (s == TextRange::kNotFound || !range.contains(s)) continue;
      from = std::min(from, line.offsets[k]);
      to = std::max(to, line.offsets[k + 1]);
    }
    if (from <= to) out.emplace_back(line.frame.x() + from, line.frame.y(), to - from, line.frame.height());
  }
  return out;
}

Rect TextLayout::boundingRectForRange(TextRange range) const {
  // Stays null when no drawn unit lies in the range, as for text hidden by truncation. The first
  // rectangle is taken as it is, not joined to the null one.
  Rect out = Rect::null();
  for (const Rect& r : rectsForRange(range)) out = out.isNull() ? r : out.unionWith(r);
  return out;
}

}  // namespace platform::ui
