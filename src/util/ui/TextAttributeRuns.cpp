/*
 * Finds, measures and rewrites the marked parts of attributed text. Most functions build on
 * attributeRuns, which joins the text's raw runs into maximal ranges of one attribute's equal
 * value, and then intersect, slice or cut those ranges. Escaping and the attachment lookup walk
 * the raw runs instead. Inputs stay unchanged and results are new values. To make a template,
 * escape first and replace bindings afterwards: the replacement returns a plain string, whose
 * placeholder braces must stay unescaped.
 */
#include "util/ui/TextAttributeRuns.h"

#include "platform/ui/Utf16.h"
#include "util/Collections.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

using nlohmann::json;
using platform::ui::AttributedString;
using platform::ui::TextRange;

namespace {

// The location may equal the text's length, which gives an empty slice, but must not exceed it, as
// substr then throws.
std::u16string_view slice(const AttributedString& text, TextRange r) {
  return std::u16string_view(text.utf16()).substr(r.location, r.length);
}

bool isTemplateBrace(char16_t c) {
  return c == u'{' || c == u'}' || c == u'\\';
}

// The escaping walk, one pass over the text: escaping puts a backslash before
// every "{", "}" and backslash; unescaping drops the backslash of each such
// pair, left to right. Each character keeps its attributes, and an added
// backslash takes those of the character it escapes.
AttributedString escapeWalk(const AttributedString& text, bool escape) {
  AttributedString out;
  const std::u16string& u = text.utf16();
  // Declared outside the run loop so that a pair is still undone when its backslash ends one run
  // and its brace starts the next.
  bool escapedNext = false;  // unescaping: the previous "\\" makes this character literal
  for (const auto& run : text.runs()) {
    std::u16string piece;
    piece.reserve(run.range.length);
    for (uint32_t i = run.range.location; i < run.range.end(); ++i) {
      const char16_t c = u[i];
      if (escape) {
        if (isTemplateBrace(c)) piece.push_back(u'\\');
      } else if (escapedNext) {
        // The character after a dropped backslash is copied without being examined, so it cannot
        // open a pair of its own: two backslashes and a brace become one backslash and the brace.
        escapedNext = false;
      } else if (c == u'\\' && i + 1 < u.size() && isTemplateBrace(u[i + 1])) {
        // A backslash at the end of the text or before any other character does not get here and
        // is kept.
        escapedNext = true;
        continue;
      }
      piece.push_back(c);
    }
    out.appendRun(piece, *run.attributes);
  }
  return out;
}

}  // namespace

std::vector<AttributeRun> attributeRuns(const AttributedString& text, std::string_view name) {
  std::vector<AttributeRun> out;
  for (const auto& run : text.runs()) {
    const json* value = run.attributes->custom(name);
    if (!value) continue;
    // Touching runs with equal values are joined, so a tag split by a change in some other
    // attribute still counts as one. A gap or a different value starts a new entry.
    if (!out.empty() && out.back().range.end() == run.range.location && out.back().value == *value) {
      out.back().range.length += run.range.length;
    } else {
      out.push_back({run.range, *value});
    }
  }
  return out;
}

size_t kw_staticAttribsByteLength(const AttributedString& text) {
  size_t n = 0;
  for (const auto& run : attributeRuns(text, kKWTextStatic)) {
    // Sizes are taken after conversion, since they differ from unit counts: "é" as one UTF-16 unit
    // is two bytes.
    n += platform::ui::utf16ToUtf8(slice(text, run.range)).size();
  }
  return n;
}

size_t kw_staticAttribsCharLength(const AttributedString& text) {
  size_t n = 0;
  for (const auto& run : attributeRuns(text, kKWTextStatic)) n += run.range.length;
  return n;
}

TextRange kw_intersectionWithRange(const AttributedString& text, TextRange range, std::string_view name) {
  for (const auto& run : attributeRuns(text, name)) {
    // The first overlapping run in text order decides; overlaps with later runs are not reported.
    TextRange i = intersectRanges(run.range, range);
    if (!i.isNotFound()) return i;
  }
  return TextRange::notFound();
}

bool kw_intersectsWithRange(const AttributedString& text, TextRange range, std::string_view name) {
  return !kw_intersectionWithRange(text, range, name).isNotFound();
}

std::vector<KWSubstring> kw_substringsOfAttrib(const AttributedString& text, std::string_view name) {
  std::vector<KWSubstring> out;
  for (const auto& run : attributeRuns(text, name)) {
    out.push_back({platform::ui::utf16ToUtf8(slice(text, run.range)), run.range});
  }
  return out;
}

bool kw_stringHasEqualStaticComponents(const AttributedString& text, const AttributedString& other) {
  auto mine = kw_substringsOfAttrib(text, kKWTextStatic);
  // This makes the check one-sided: a text without static runs matches any other, but one with a
  // static run does not match a text without. Past this point both the substrings and their ranges
  // must agree, so the same prefix at another offset counts as different.
  if (mine.empty()) return true;
  return mine == kw_substringsOfAttrib(other, kKWTextStatic);
}

bool kw_isRangeImmediatelyAfterAttrib(const AttributedString& text, TextRange range, std::string_view name) {
  for (const auto& run : attributeRuns(text, name)) {
    // A caret at {9, 0} directly after a run {5, 4} qualifies; the length of `range` plays no
    // part.
    if (run.range.end() == range.location) return true;
  }
  return false;
}

TextRange kw_rangeAfterDeletingAttribute(const AttributedString& text, std::string_view name,
                                         TextRange range) {
  TextRange current = range;
  for (const auto& run : attributeRuns(text, name)) {
    if (intersectRanges(run.range, current).isNotFound()) continue;
    // Takes the union of the two ranges. With a run {5, 4} and a range {7, 4}, the start is 5 and
    // the end max(11, 9) = 11, which gives {5, 6}: the whole tag plus the two units after it.
    uint32_t start = std::min(current.location, run.range.location);
    uint32_t end = std::max(current.end(), run.range.end());
    current = {start, end - start};
  }
  return current;
}

TextRange kw_rangeAfterAdjustingForBindings(const AttributedString& text, TextRange range) {
  return kw_rangeAfterDeletingAttribute(text, kKWTextBinding, range);
}

std::vector<json> kw_attribs(const AttributedString& text, std::string_view name, TextRange range) {
  std::vector<json> out;
  TextRange clipped = range.clampedTo(text.length());
  for (const auto& run : attributeRuns(text, name)) {
    uint32_t start = std::max(run.range.location, clipped.location);
    uint32_t end = std::min(run.range.end(), clipped.end());
    // The strict comparison leaves out runs that merely touch the range, and an empty range yields
    // nothing. Clipping only decides whether a run counts; its value is returned whole.
    if (start < end) out.push_back(run.value);
  }
  return out;
}

std::vector<json> kw_allAttributesWithName(const AttributedString& text, std::string_view name) {
  std::vector<json> out;
  // The runs are a temporary that lives until the loop ends and is used nowhere else, so their
  // values can be moved out.
  for (auto& run : attributeRuns(text, name)) out.push_back(std::move(run.value));
  return out;
}

AttributedString kw_attributedStringWithoutFirstStaticAttrib(const AttributedString& text) {
  auto runs = attributeRuns(text, kKWTextStatic);
  if (runs.empty()) return text;
  // Joins what lies before and after the run, both cut as attributed substrings so that their
  // attributes survive. A run {0, 5} in 12 units leaves {0, 0} and {5, 7}. Later static runs stay.
  TextRange r = runs.front().range;
  AttributedString out = text.substring({0, r.location});
  out.append(text.substring({r.end(), text.length() - r.end()}));
  return out;
}

std::string kw_stringWithoutFirstStaticAttrib(const AttributedString& text) {
  return kw_attributedStringWithoutFirstStaticAttrib(text).string();
}

std::string kw_stringByReplacingBindingWithTemplate(const AttributedString& text) {
  auto runs = attributeRuns(text, kKWTextBinding);
  // An empty result means that there was no binding, even when the text has content, so a caller
  // has to take the plain text itself in that case.
  if (runs.empty()) return {};
  std::string out;
  uint32_t position = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    // `position` is the end of the last binding handled, so each pass adds the plain text since
    // then and one placeholder: "hi @ann!" with "@ann" bound gives "hi {{0}}!". Numbers follow
    // text order, so placeholder n belongs to entry n of kw_allAttributesWithName for the same
    // attribute.
    out += platform::ui::utf16ToUtf8(slice(text, {position, runs[i].range.location - position}));
    out += "{{" + std::to_string(i) + "}}";
    position = runs[i].range.end();
  }
  out += platform::ui::utf16ToUtf8(slice(text, {position, text.length() - position}));
  return out;
}

// A brace inside a tag grows that tag by one unit, but the added backslash carries the same
// binding value, so the tag remains a single run.
AttributedString kw_templateEscapedAttribString(const AttributedString& text) {
  return escapeWalk(text, true);
}

AttributedString kw_templateUnescapedAttribString(const AttributedString& text) {
  return escapeWalk(text, false);
}

AttributedString kw_stringByTrimmingLeadingAndTrailingWhitespaces(const AttributedString& text) {
  // Whitespace here is single units (every whitespace or newline character is in the basic plane).
  const std::u16string& u = text.utf16();
  // The backward scan stops at `start`, so a text of nothing but whitespace ends as an empty range
  // and the unsigned length cannot wrap.
  uint32_t start = 0, end = text.length();
  while (start < end && isWhitespaceOrNewline(u[start])) ++start;
  while (end > start && isWhitespaceOrNewline(u[end - 1])) --end;
  return text.substring({start, end - start});
}

TextRange kw_rangeOfAttachment(const AttributedString& text,
                               const std::shared_ptr<platform::ui::TextAttachment>& attachment) {
  // A null argument would compare equal to the null attachment of an ordinary run, so it is turned
  // away first.
  if (!attachment) return TextRange::notFound();
  for (const auto& run : text.runs()) {
    // Matches the same attachment object, not one with equal content, and returns the first raw
    // run that carries it.
    if (run.attributes->attachment == attachment) return run.range;
  }
  return TextRange::notFound();
}

}  // namespace tolvan
