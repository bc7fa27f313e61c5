/*
 * Text arrives as UTF-8, is converted to UTF-16 for grapheme boundaries and trimming, and goes
 * back to UTF-8 at the end. Counting and cutting share the same boundary list, so a cut at n
 * characters agrees with the count. Attributed text is handled run by run, with an attachment run
 * counting as one character. The word functions work directly on UTF-16 units and take and return
 * unit positions.
 */
#include "util/ui/ComposedCharacters.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Utf16.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::graphemeBoundaries;
using platform::ui::TextRange;
using platform::ui::utf16ToUtf8;
using platform::ui::utf8ToUtf16;

namespace {

// The boundaries include both the start and the end of the text, so there is one more of them than
// there are clusters.
size_t clusterCount(std::u16string_view u) {
  return graphemeBoundaries(u).size() - 1;
}

// The first n clusters of u, as a UTF-16 length.
uint32_t prefixOfClusters(std::u16string_view u, size_t n) {
  // b[n] is where cluster n begins, which is the length of the n clusters before it. For "héllo"
  // there are six boundaries: n = 2 gives b[2] = 2, while n = 9 falls back to the full length of
  // 5.
  auto b = graphemeBoundaries(u);
  return n + 1 < b.size() ? b[n] : static_cast<uint32_t>(u.size());
}

size_t byteLength(std::u16string_view u, StringEncoding encoding) {
  if (encoding == StringEncoding::UTF16) return u.size() * 2;
  return utf16ToUtf8(u).size();
}

// Code point at i and its length in units.
char32_t codePointAt(std::u16string_view u, size_t i, size_t* units) {
  char16_t c = u[i];
  // A surrogate without its partner is returned as it stands with a length of one, so callers move
  // forward on malformed text too.
  if (U16_IS_LEAD(c) && i + 1 < u.size() && U16_IS_TRAIL(u[i + 1])) {
    *units = 2;
    return U16_GET_SUPPLEMENTARY(c, u[i + 1]);
  }
  *units = 1;
  return c;
}

// The values are bit flags: Both is Leading | Trailing, and trim tests each bit separately.
enum class Trim { Leading = 1, Trailing = 2, Both = 3 };

std::u16string_view trim(std::u16string_view u, bool (*member)(char32_t), Trim which) {
  size_t start = 0, end = u.size();
  if (static_cast<int>(which) & 1) {
    while (start < end) {
      size_t n;
      if (!member(codePointAt(u, start, &n))) break;
      start += n;
    }
  }
  if (static_cast<int>(which) & 2) {
    while (end > start) {
      // Steps back over a whole surrogate pair when both halves lie in the remaining range, so
      // that member sees the full code point and a pair is not cut in two.
      size_t back = (end - start >= 2 && U16_IS_TRAIL(u[end - 1]) && U16_IS_LEAD(u[end - 2])) ? 2 : 1;
      size_t n;
      if (!member(codePointAt(u, end - back, &n))) break;
      end -= back;
    }
  }
  return u.substr(start, end - start);
}

std::string trimUtf8(std::string_view text, bool (*member)(char32_t), Trim which) {
  std::u16string u = utf8ToUtf16(text);
  return utf16ToUtf8(trim(u, member, which));
}

}  // namespace

bool isWhitespace(char32_t c) {
  // The tab is a control character to ICU and needs its own test. The space separator category
  // includes the no-break space U+00A0.
  return c == '\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(char32_t c) {
  // The range covers line feed, vertical tab, form feed and carriage return. U+2028 and U+2029
  // have categories of their own, so isWhitespace does not catch them.
  return isWhitespace(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

size_t composedCharacterLength(std::string_view text) {
  return clusterCount(utf8ToUtf16(text));
}

std::string substringToComposedCharacterLength(std::string_view text, size_t n) {
  std::u16string u = utf8ToUtf16(text);
  return utf16ToUtf8(std::u16string_view(u).substr(0, prefixOfClusters(u, n)));
}

std::string substringToByteLength(std::string_view text, size_t maxBytes, StringEncoding encoding,
                                  TextRange selected) {
  std::u16string u = utf8ToUtf16(text);
  std::u16string_view all(u);
  // Added in 64 bits so that a large location plus length cannot wrap around, then clamped to the
  // text's length.
  uint64_t endWide = uint64_t{selected.location} + selected.length;
  size_t e = static_cast<size_t>(std::min<uint64_t>(endWide, u.size()));
  std::u16string_view head = all.substr(0, e);
  std::u16string_view tail = all.substr(e);

  // The tail is charged against the limit first, and leading clusters fill what is left. With
  // "xyz", a limit of 2 and the cursor at 2, z costs 1, x brings the total to 2 and y would make
  // it 3, so the result is "xz".
  size_t total = byteLength(tail, encoding);
  size_t kept = 0;
  auto b = graphemeBoundaries(head);
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    std::u16string_view cluster = head.substr(b[i], b[i + 1] - b[i]);
    total += byteLength(cluster, encoding);
    // Stops at the first cluster that does not fit; a shorter one after it is not tried, so what
    // is kept is a true prefix. If the tail alone exceeds the limit, this happens at once and kept
    // stays 0.
    if (total > maxBytes) break;
    kept += cluster.size();
  }
  std::u16string out(head.substr(0, kept));
  out.append(tail);
  return utf16ToUtf8(out);
}

std::string substringToByteLength(std::string_view text, size_t maxBytes, StringEncoding encoding) {
  // Selecting the whole text leaves no tail, so this cuts plainly from the end.
  return substringToByteLength(text, maxBytes, encoding,
                               {0, static_cast<uint32_t>(utf8ToUtf16(text).size())});
}

size_t composedCharacterLength(const AttributedString& text) {
  size_t count = 0;
  for (const auto& run : text.runs()) {
    if (run.attributes->attachment) {
      count += 1;
    } else {
      // Clusters are counted within each run, so a sequence divided by a change of attributes
      // counts once on each side. The cutting function below counts the same way, and the two must
      // stay in step.
      count += clusterCount(std::u16string_view(text.utf16()).substr(run.range.location, run.range.length));
    }
  }
  return count;
}

AttributedString substringToComposedCharacterLength(const AttributedString& text, size_t n) {
  AttributedString out;
  if (n == 0) return out;
  size_t c = 0;
  for (const auto& run : text.runs()) {
    if (run.attributes->attachment) {
      if (++c > n) break;
      out.append(text.substring(run.range));
      if (c == n) break;
      continue;
    }
    std::u16string_view runText =
        std::u16string_view(text.utf16()).substr(run.range.location, run.range.length);
    size_t k = clusterCount(runText);
    // c is below n here, so at least one cluster of this run is still wanted. The shortened piece
    // is rebuilt from plain units and needs the run's attributes passed along.
    if (c + k > n) {
      uint32_t units = prefixOfClusters(runText, n - c);
      out.append(AttributedString::fromUtf16(std::u16string(runText.substr(0, units)), *run.attributes));
      break;
    }
    out.append(text.substring(run.range));
    c += k;
    if (c == n) break;
  }
  return out;
}

uint32_t indexOfWordStartAtIndex(std::u16string_view text, uint32_t index) {
  index = std::min<uint32_t>(index, static_cast<uint32_t>(text.size()));
  // Looks at the unit before i, so an index on a separator right after a word still finds that
  // word: in "foo bar", index 3 gives 0 and index 5 gives 4. Single units are enough, as
  // surrogates are not separators.
  for (uint32_t i = index; i > 0; --i) {
    if (isWhitespaceOrNewline(text[i - 1])) return i;
  }
  return 0;
}

uint32_t indexOfWordEndAtIndex(std::u16string_view text, uint32_t index) {
  // An index at or past the end comes back unchanged, not clamped, so a caller that slices with it
  // must clamp it first.
  if (index >= text.size()) return index;
  for (uint32_t i = index; i < text.size(); ++i) {
    if (isWhitespaceOrNewline(text[i])) return i;
  }
  return static_cast<uint32_t>(text.size());
}

std::u16string substringOfWordAtIndex(std::u16string_view text, uint32_t index) {
  uint32_t start = indexOfWordStartAtIndex(text, index);
  uint32_t end = std::min<uint32_t>(indexOfWordEndAtIndex(text, index), static_cast<uint32_t>(text.size()));
  // Both ends meet when the index lies between two separators, or on a leading one; there is no
  // word there.
  if (end <= start) return {};
  return std::u16string(text.substr(start, end - start));
}

std::string stringByTrimmingLeadingAndTailingWhitespaces(std::string_view text) {
  return trimUtf8(text, isWhitespace, Trim::Both);
}

std::string stringByTrimmingLeadingAndTailingWhitespaceAndNewlines(std::string_view text) {
  return trimUtf8(text, isWhitespaceOrNewline, Trim::Both);
}

std::string stringByRemoveAllLinebreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Works on bytes, since a newline byte cannot occur inside a multi-byte UTF-8 character. A
    // carriage return stays.
    if (c != '\n') out += c;
  }
  return out;
}

std::string stringByTrimmingLeadingWhitespaces(std::string_view text) {
  return trimUtf8(text, isWhitespace, Trim::Leading);
}

AttributedString stringByTrimmingLeadingWhitespaces(const AttributedString& text) {
  if (text.empty()) return {};
  auto runs = text.runs();
  const auto& first = runs.front();
  if (first.attributes->attachment) return text;
  std::u16string_view runText =
      std::u16string_view(text.utf16()).substr(first.range.location, first.range.length);
  std::u16string_view trimmed = trim(runText, isWhitespace, Trim::Leading);
  AttributedString out = AttributedString::fromUtf16(std::u16string(trimmed), *first.attributes);
  // The remaining runs are appended untouched, even when trimming empties the first one.
  out.append(text.substring({first.range.end(), text.length() - first.range.end()}));
  return out;
}

}  // namespace tolvan
