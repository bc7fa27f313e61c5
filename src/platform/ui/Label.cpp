/*
 * Draws styled text and measures it through one small cache of layouts. Setters store the label's
 * defaults, write font, colour and alignment into the text already held, and call textChanged
 * where the layout may differ. effectiveText then fills the attributes still missing, and
 * layoutFor turns the result into a TextLayout for a width and a line limit. Sizing, drawing and
 * link lookup all go through layoutFor, so what is measured, drawn and tapped agrees. The caches
 * are mutable and filled from const methods without a lock, so a label must stay on one thread.
 */
#include "platform/ui/Label.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ViewRenderer.h"

#include <cairo.h>

#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextDrawing.h"
#include "platform/ui/TextLayoutCache.h"

namespace platform::ui {

namespace {

constexpr size_t kCachedLayouts = 4;
constexpr double kDisabledAlpha = 0.45;

// Zero or less means no width limit. Mapping it to one value also lets all such requests share a
// cache entry.
double containerWidth(double width) {
  return width > 0 ? width : TextContainer::kUnbounded;
}

Size ceilSize(Size s) {
  return {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)};
}

}  // namespace

Label::Label() {
  setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

Label::~Label() = default;

std::string Label::text() const {
  return attributed_ ? attributed_->string() : std::string();
}

// Every attribute the label controls is written out here, so styles and links of an earlier
// attributed text are gone. Links added with addLink stay.
void Label::setText(std::string_view text) {
  TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  a.paragraphStyle = ParagraphStyle{};
  a.paragraphStyle->alignment = alignment_;
  attributed_ = AttributedString(text, a);
  textChanged();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  attributed_ = std::move(text);
  textChanged();
}

void Label::setFont(const Font& font) {
  font_ = font;
  if (attributed_) {
    // Just the font is set in the attributes passed on; colours, links and paragraph styles of the
    // runs are meant to survive.
    TextAttributes a;
    a.font = font;
    attributed_->addAttributes(a, {0, attributed_->length()});
  }
  textChanged();
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  if (attributed_) {
    TextAttributes a;
    a.foregroundColor = color;
    attributed_->addAttributes(a, {0, attributed_->length()});
  }
  textChanged();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  if (attributed_) {
    attributed_->updateAttributes({0, attributed_->length()}, [&](TextAttributes& a) {
      // A run without a paragraph style gets one first; a run that has one keeps its other
      // settings.
      if (!a.paragraphStyle) a.paragraphStyle = ParagraphStyle{};
      a.paragraphStyle->alignment = alignment;
    });
  }
  textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  const LineBreakMode old = lineBreakMode_;
  lineBreakMode_ = mode;
  // Layouts the mode does not change stay: one line that holds all the
  // text, or nothing cut where both modes break lines at words (a mode
  // only truncates what a line limit cuts).
  std::erase_if(cache_, [&](const CachedLayout& c) {
    // The cache key holds no break mode, so a layout the new mode would alter must go. Three uncut
    // lines survive a change between two modes other than CharWrap, but not a change to or from
    // CharWrap.
    const TextLayout& l = *c.layout;
    if (l.isTruncated()) return true;
    if (l.lines().size() <= 1) return false;
    return old == LineBreakMode::CharWrap || mode == LineBreakMode::CharWrap;
  });
  // textChanged empties the cache, so the surviving layouts are set aside and put back after it.
  auto kept = std::move(cache_);
  textChanged();
  cache_ = std::move(kept);
}

void Label::setNumberOfLines(uint32_t lines) {
  numberOfLines_ = lines;
  textChanged();
}

// Cached layouts stay valid, as width is part of their key, and drawing uses the bounds, so no
// redraw is asked for.
void Label::setPreferredMaxLayoutWidth(double width) {
  preferredMaxLayoutWidth_ = width;
  invalidateIntrinsicContentSize();
}

// Affects the opacity in drawContent and no sizes, so the layouts are kept.
void Label::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

// Must follow any change to the text or its attributes: both caches derive from them, and a stale
// effective_ would feed the old text into new layouts.
void Label::textChanged() {
  cache_.clear();
  effective_.reset();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

// Works on a copy, so attributedText() still returns what was set. It also computes leftAligned_,
// which is valid only while effective_ is.
const AttributedString& Label::effectiveText() const {
  if (effective_) return *effective_;
  AttributedString s = attributed_.value_or(AttributedString());
  s.updateAttributes({0, s.length()}, [&](TextAttributes& a) {
    if (!a.font) a.font = font_;
    if (!a.foregroundColor) a.foregroundColor = textColor_;
    if (!a.paragraphStyle) {
      a.paragraphStyle = ParagraphStyle{};
      a.paragraphStyle->alignment = alignment_;
    }
  });
  leftAligned_ = true;
  s.enumerateRuns({0, s.length()}, [&](const TextAttributes& a, TextRange) {
    auto align = a.paragraphStyle->alignment;
    leftAligned_ = leftAligned_ && (align == TextAlignment::Left || align == TextAlignment::Natural ||
                                    align == TextAlignment::Justified);
    // Returning false ends the walk at the first run that is aligned otherwise.
    return leftAligned_;
  });
  effective_ = std::move(s);
  return *effective_;
}

// Tries an exact match, then the same width under another line limit, then a wider layout, and
// lays out anew last. The reference points into a cache entry, so it holds until that entry is
// evicted or textChanged runs; don't keep it across further calls.
const TextLayout& Label::layoutFor(double width, uint32_t lines) const {
  width = containerWidth(width);
  for (const auto& c : cache_) {
    if (c.width == width && c.lines == lines) return *c.layout;
  }
  // A layout nothing was cut from is the layout of every line limit at or
  // above its number of lines (a label measured for one line and for all).
  auto holds = [&](const CachedLayout& c) {
    // An uncut two-line layout serves limits of 2, 3 or 0 (none), but not 1.
    return !c.layout->isTruncated() && (lines == 0 || lines >= c.layout->lines().size());
  };
  for (const auto& c : cache_) {
    if (c.width == width && holds(c)) return *c.layout;
  }
  // Lines laid out wider break the same in any width that still holds the
  // widest of them (a label sized to its text, then drawn): left-aligned
  // they come out the same, otherwise they are placed anew.
  effectiveText();
  // A layout made for width 300 whose widest line is 120 serves a request for 200, but not one for
  // 100.
  for (const auto& c : cache_) {
    if (!holds(c) || width > c.width || c.layout->size().width > width) continue;
    if (leftAligned_) return *c.layout;
    // Made before the erase below, which may destroy the entry that c refers to.
    auto placed = std::make_shared<const TextLayout>(c.layout->placedIn(width));
    if (cache_.size() >= kCachedLayouts) cache_.erase(cache_.begin());
    cache_.push_back({width, lines, placed});
    return *placed;
  }
  TextContainer container;
  container.width = width;
  container.maximumNumberOfLines = lines;
  container.lineBreakMode = lineBreakMode_;
  // Other labels may have laid the same text out (a sizing cell, a cell shown).
  auto layout = TextLayoutCache::shared().layout(effectiveText(), container);
  // Drops the entry added first, not the one used least recently.
  if (cache_.size() >= kCachedLayouts) cache_.erase(cache_.begin());
  cache_.push_back({width, lines, layout});
  return *layout;
}

Size Label::sizeThatFits(Size size) const {
  if (!attributed_ || attributed_->empty()) return {0, 0};
  return ceilSize(layoutFor(size.width, numberOfLines_).size());
}

Size Label::intrinsicContentSize() const {
  // Zero stands for unbounded. A one-line label ignores the preferred width, as it never wraps.
  double width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 0;
  return sizeThatFits({width, 0});
}

Rect Label::textRectForBounds(const Rect& bounds, uint32_t lines) const {
  if (!attributed_ || attributed_->empty()) return Rect(bounds.origin, {0, 0});
  Size s = ceilSize(layoutFor(bounds.width(), lines).size());
  return Rect(bounds.origin, {std::min(s.width, bounds.width()), std::min(s.height, bounds.height())});
}

const TextLayout& Label::currentLayout() const {
  const TextLayout& full = layoutFor(bounds().width(), numberOfLines_);
  // Lines that do not fit the height are dropped, the last one kept
  // truncated, as the phone does for a label too short for its text.
  double height = bounds().height();
  if (full.size().height <= height + 1e-6 || full.lines().size() <= 1) return full;
  // With lines ending at 20, 40 and 60 in a height of 50, two fit, and the text is laid out again
  // with a limit of 2 so the cut shows in the second.
  uint32_t fit = 0;
  for (const auto& line : full.lines()) {
    if (line.frame.maxY() > height + 1e-6) break;
    ++fit;
  }
  // At least one line is asked for, because a limit of 0 would mean no limit.
  return layoutFor(bounds().width(), std::max(1u, fit));
}

Point Label::textOrigin() const {
  const TextLayout& layout = currentLayout();
  // Text 20 high in bounds of 50 starts 15 down; text taller than the bounds starts at the top.
  double dy = std::max(0.0, (bounds().height() - layout.size().height) / 2);
  return {bounds().x(), bounds().y() + dy};
}

void Label::addLink(TextRange range, std::string url) {
  extraLinks_.push_back({std::move(url), range});
}

std::vector<Label::Link> Label::links() const {
  std::vector<Link> out;
  if (attributed_) {
    attributed_->enumerateRuns({0, attributed_->length()}, [&](const TextAttributes& a, TextRange r) {
      if (!a.link) return true;
      // Runs 0–5 and 5–8 with the same url become one link 0–8; a gap or another url starts a new
      // one.
      if (!out.empty() && out.back().url == *a.link && out.back().range.end() == r.location) {
        out.back().range.length += r.length;  // one link split over runs of other attributes
      } else {
        out.push_back({*a.link, r});
      }
      return true;
    });
  }
  out.insert(out.end(), extraLinks_.begin(), extraLinks_.end());
  return out;
}

std::optional<Label::Link> Label::linkAt(Point point) const {
  Point origin = textOrigin();
  // The layout counts from its own top left, so the centring offset is taken off first.
  uint32_t index = currentLayout().characterIndexAt({point.x - origin.x, point.y - origin.y});
  if (index == TextRange::kNotFound) return std::nullopt;
  // The first match wins, so a link attribute in the text goes before an added link over the same
  // characters.
  for (auto& link : links()) {
    if (link.range.contains(index)) return link;
  }
  return std::nullopt;
}

void Label::setLinkTapHandler(LinkHandler handler) {
  linkHandler_ = std::move(handler);
  // The recogniser is created once; later calls just swap the handler. Its action holds the label
  // weakly, since the label owns the recogniser and a strong pointer would keep both alive for
  // good. With an empty handler the action returns early.
  if (!linkTap_) {
    linkTap_ = std::make_shared<TapGestureRecognizer>();
    auto weak = platform::weakSelf(this);
    linkTap_->addAction([weak](GestureRecognizer& g) {
      auto self = weak.lock();
      if (!self || g.state() != GestureRecognizer::State::Ended || !self->linkHandler_) return;
      // The handler may replace itself; call a copy.
      LinkHandler handler = self->linkHandler_;
      if (auto link = self->linkAt(g.locationInView(self.get()))) handler(*self, *link);
    });
    addGestureRecognizer(linkTap_);
  }
  setUserInteractionEnabled(true);
}

bool Label::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // Refusing to begin away from a link is what leaves those taps to others.
  if (&recognizer == linkTap_.get()) return linkAt(recognizer.locationInView(this)).has_value();
  return View::gestureRecognizerShouldBegin(recognizer);
}

std::string Label::textForLookup() const {
  return text();
}

void Label::drawContent(DrawContext& ctx) const {
  if (!attributed_ || attributed_->empty()) return;
  cairo_t* cr = ctx.cairo();
  // A disabled label is drawn into a group and faded as a whole, so overlapping glyphs don't show
  // through each other. Each push needs its pop, hence the same test twice.
  if (!enabled_) cairo_push_group(cr);
  drawTextLayout(cr, currentLayout(), textOrigin());
  if (!enabled_) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kDisabledAlpha);
  }
}

void Label::drawTextIn(DrawContext& ctx, Rect frame) const {
  if (!attributed_ || attributed_->empty()) return;
  // A temporary label repeats the wrapping and centring for the other frame, leaving this label's
  // bounds and cache alone.
  Label text(frame);
  // Font and colour are set before the text: set after it, they would overwrite the runs' own.
  text.setFont(font());
  text.setTextColor(textColor());
  text.setAttributedText(*attributed_);
  text.setNumberOfLines(numberOfLines());
  text.setLineBreakMode(lineBreakMode());
  text.setTextAlignment(textAlignment());
  text.setEnabled(isEnabled());
  ViewRenderer::drawView(ctx, text);
}

}  // namespace platform::ui
