/*
 * Stores the text as UTF-16 beside a list of spans that hold only a length and attributes, so a
 * position is found by adding up lengths from the start. Between public calls the span lengths add
 * up to the text length, no span is empty and neighbours differ in attributes. Edits clip the
 * range, split spans at its two ends, change what lies between and then merge equal neighbours
 * again. Equality and the run queries rely on that merged form.
 */
#include "platform/ui/AttributedString.h"

#include <utility>

#include "platform/ui/TextAttachment.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

namespace {
// One shared empty value, so attributesAt can return a reference even when there is no span to
// refer to.
const TextAttributes& emptyAttributes() {
  static const TextAttributes empty;
  return empty;
}
}  // namespace

AttributedString::AttributedString() = default;

AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : text_(utf8ToUtf16(utf8)) {
  // Empty text gets no span at all, since a span of length 0 would break the rule that none is
  // empty.
  if (!text_.empty()) spans_.push_back({length(), attributes});
}

AttributedString AttributedString::fromUtf16(std::u16string text, const TextAttributes& attributes) {
  AttributedString s;
  s.text_ = std::move(text);
  if (!s.text_.empty()) s.spans_.push_back({s.length(), attributes});
  return s;
}

// Any attachment already in `attributes` is replaced. The text is a single code unit, so exactly
// one span carries the attachment.
AttributedString AttributedString::withAttachment(std::shared_ptr<TextAttachment> attachment,
                                                  const TextAttributes& attributes) {
  TextAttributes a = attributes;
  a.attachment = std::move(attachment);
  return fromUtf16(std::u16string(1, TextAttachment::kCharacter), a);
}

std::string AttributedString::string() const {
  return utf16ToUtf8(text_);
}

const TextAttributes& AttributedString::attributesAt(uint32_t index, TextRange* effectiveRange) const {
  if (spans_.empty()) {
    if (effectiveRange) *effectiveRange = {0, 0};
    return emptyAttributes();
  }
  // Must come after the empty check, because length() - 1 would wrap around at length 0. With
  // spans of 3 and 2, index 9 becomes 4 and falls in the second span, range {3, 2}.
  index = std::min(index, length() - 1);
  uint32_t start = 0;
  for (const auto& span : spans_) {
    if (index < start + span.length) {
      if (effectiveRange) *effectiveRange = {start, span.length};
      return span.attributes;
    }
    start += span.length;
  }
  return emptyAttributes();  // not reached: spans cover the text
}

std::vector<AttributedString::Run> AttributedString::runs(TextRange range) const {
  std::vector<Run> out;
  enumerateRuns(range, [&](const TextAttributes& a, TextRange r) {
    out.push_back({r, &a});
    return true;
  });
  return out;
}

// With spans of 3 and 4 and the range {2, 3}, `fn` gets {2, 1} from the first span and {3, 2} from
// the second. An empty overlap is skipped, and the walk ends at the span that reaches the range's
// end.
void AttributedString::enumerateRuns(TextRange range,
                                     const std::function<bool(const TextAttributes&, TextRange)>& fn) const {
  range = range.clampedTo(length());
  uint32_t start = 0;
  for (const auto& span : spans_) {
    uint32_t end = start + span.length;
    uint32_t a = std::max(start, range.location);
    uint32_t b = std::min(end, range.end());
    if (a < b && !fn(span.attributes, {a, b - a})) return;
    if (end >= range.end()) return;
    start = end;
  }
}

AttributedString AttributedString::substring(TextRange range) const {
  // Clipped before use, since substr throws when the start lies past the end of the text.
  range = range.clampedTo(length());
  AttributedString out;
  out.text_ = text_.substr(range.location, range.length);
  enumerateRuns(range, [&](const TextAttributes& a, TextRange r) {
    // No merging is needed: clipping only shortens the outer spans, and neighbours already differ.
    out.spans_.push_back({r.length, a});
    return true;
  });
  return out;
}

// With spans of 3 and 4, splitAt(5) leaves 3, 2, 2 and returns 2; splitAt(3) changes nothing and
// returns 1. After a split two neighbours have equal attributes, so callers must finish with
// coalesce().
size_t AttributedString::splitAt(uint32_t index) {
  uint32_t start = 0;
  for (size_t i = 0; i < spans_.size(); ++i) {
    if (index == start) return i;
    uint32_t end = start + spans_[i].length;
    if (index < end) {
      Span tail{end - index, spans_[i].attributes};
      spans_[i].length = index - start;
      spans_.insert(spans_.begin() + static_cast<ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    start = end;
  }
  return spans_.size();
}

void AttributedString::forEachSpan(TextRange range, const std::function<void(TextAttributes&)>& fn) {
  range = range.clampedTo(length());
  if (range.length == 0) return;
  size_t first = splitAt(range.location);
  // The start is split first: a split at the later end inserts only behind `first`, whereas
  // splitting in the other order could shift `last` by one.
  size_t last = splitAt(range.end());
  for (size_t i = first; i < last; ++i) fn(spans_[i].attributes);
  coalesce();
}

// Restores the merged form in one pass: spans 3A, 2A, 1B, 0C, 2B become 5A, 3B.
void AttributedString::coalesce() {
  std::vector<Span> out;
  out.reserve(spans_.size());
  for (auto& span : spans_) {
    if (span.length == 0) continue;
    if (!out.empty() && out.back().attributes == span.attributes) {
      out.back().length += span.length;
    } else {
      out.push_back(std::move(span));
    }
  }
  spans_ = std::move(out);
}

void AttributedString::replace(TextRange range, std::string_view utf8) {
  range = range.clampedTo(length());
  TextAttributes a;
  if (!spans_.empty()) {
    // With spans 3A and 2B, replacing {3, 1} takes B from the first replaced character, while
    // inserting at 3 takes A from the character before. An insertion at 0 has none before it and
    // uses the first character's.
    a = attributesAt(range.length > 0 || range.location == 0 ? range.location : range.location - 1);
  }
  replace(range, AttributedString(utf8, a));
}

// With spans 3A and 4B, replacing {2, 3} by one C splits them into 2A, 1A, 2B, 2B, erases the
// middle two and inserts 1C, giving 2A, 1C, 2B. That adds up to 5, which is 7 - 3 + 1. For an
// insertion both splits return the same position and nothing is erased.
void AttributedString::replace(TextRange range, const AttributedString& text) {
  range = range.clampedTo(length());
  size_t first = splitAt(range.location);
  size_t last = splitAt(range.end());
  spans_.erase(spans_.begin() + static_cast<ptrdiff_t>(first), spans_.begin() + static_cast<ptrdiff_t>(last));
  spans_.insert(spans_.begin() + static_cast<ptrdiff_t>(first), text.spans_.begin(), text.spans_.end());
  text_.replace(range.location, range.length, text.text_);
  coalesce();
}

void AttributedString::appendRun(std::u16string_view text, const TextAttributes& attributes) {
  if (text.empty()) return;
  text_.append(text);
  const auto length = static_cast<uint32_t>(text.size());
  // Only the last span can touch the new text, so this one comparison keeps neighbours distinct
  // without a full coalesce().
  if (!spans_.empty() && spans_.back().attributes == attributes) {
    spans_.back().length += length;
  } else {
    spans_.push_back({length, attributes});
  }
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
  forEachSpan(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
  forEachSpan(range, [&](TextAttributes& a) { a.merge(attributes); });
}

// Neighbours that differed only in this attribute become equal and are joined by the coalesce() in
// forEachSpan.
void AttributedString::removeAttribute(std::string_view name, TextRange range) {
  forEachSpan(range, [&](TextAttributes& a) { a.remove(name); });
}

// Comparing span by span is enough because equal runs are kept merged: the same text with the same
// attributes has the same spans, whatever edits led to it.
bool AttributedString::operator==(const AttributedString& other) const {
  if (text_ != other.text_ || spans_.size() != other.spans_.size()) return false;
  for (size_t i = 0; i < spans_.size(); ++i) {
    if (spans_[i].length != other.spans_[i].length || !(spans_[i].attributes == other.spans_[i].attributes)) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::ui
