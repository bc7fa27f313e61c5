/*
 * Converts text between UTF-8 and UTF-16 and finds where it may be split, using ICU for the
 * boundaries. Both converters decode one code point at a time, through helpers that advance the
 * caller's index, and replace malformed input with U+FFFD. The boundary functions borrow a
 * per-thread ICU iterator, walk it to the end, and add the text's length if ICU did not supply it.
 */
#include "platform/foundation/Utf16.h"

#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <memory>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD
// and consumes one byte so that decoding always makes progress.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  // Without the cast, bytes from 0x80 up could be negative where char is signed.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  // Lowest code point that needs this length; it exposes overlong forms such as C0 80, which would
  // decode to 0.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end consumes only its lead byte, so a final E2 82 yields two U+FFFD.
  if (i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Skipping just the lead byte keeps what follows: C3 41 becomes U+FFFD and then "A".
      ++i;
      return kReplacement;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

// Decodes one code point of UTF-16 at `i`; a lone surrogate yields U+FFFD.
char32_t decodeUtf16(std::u16string_view s, size_t& i) {
  char16_t u = s[i++];
  if (u >= 0xD800 && u <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i++]) - 0xDC00);
  }
  if (u >= 0xD800 && u <= 0xDFFF) return kReplacement;
  return u;
}

struct BreakIteratorCloser {
  void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// Opening an iterator loads its rules, which costs far more than a short
// label's layout; one iterator of each kind is kept per thread and given
// new text each time.
UBreakIterator* iteratorFor(UBreakIteratorType type, std::u16string_view text) {
  thread_local BreakIterator character;
  thread_local BreakIterator line;
  // Every type except UBRK_CHARACTER shares the line slot, so a third type would need its own.
  BreakIterator& slot = type == UBRK_CHARACTER ? character : line;
  UErrorCode status = U_ZERO_ERROR;
  if (!slot) {
    slot.reset(ubrk_open(type, "en", nullptr, 0, &status));
    if (U_FAILURE(status)) {
      // Left empty, so the next call tries to open it again.
      slot.reset();
      return nullptr;
    }
  }
  // ICU keeps a pointer to the text instead of copying it, so the caller's buffer must outlive the
  // walk. The next call for the same type on this thread redirects the same iterator.
  ubrk_setText(slot.get(), reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
               &status);
  return U_FAILURE(status) ? nullptr : slot.get();
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: four bytes become at most two units, and a malformed byte becomes one.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size();) appendUtf8(out, decodeUtf16(utf16, i));
  return out;
}

// For "a", U+00E9 and U+1F600 the result is {0, 1, 3, 3, 7}.
std::vector<uint32_t> utf8OffsetsOfUtf16(std::u16string_view utf16) {
  std::vector<uint32_t> offsets(utf16.size() + 1, 0);
  uint32_t byte = 0;
  for (size_t i = 0; i < utf16.size();) {
    size_t start = i;
    char32_t cp = decodeUtf16(utf16, i);
    // These lengths must match what appendUtf8() writes; a lone surrogate counts 3, the size of
    // U+FFFD.
    uint32_t len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    for (size_t k = start; k < i; ++k) offsets[k] = byte;
    byte += len;
  }
  offsets[utf16.size()] = byte;
  return offsets;
}

std::vector<uint32_t> graphemeBoundaries(std::u16string_view text) {
  std::vector<uint32_t> out{0};
  if (text.empty()) return out;
  if (UBreakIterator* it = iteratorFor(UBRK_CHARACTER, text)) {
    for (int32_t p = ubrk_next(it); p != UBRK_DONE; p = ubrk_next(it)) {
      out.push_back(static_cast<uint32_t>(p));
    }
  }
  // If no iterator could be had, the whole text counts as one cluster.
  if (out.back() != text.size()) out.push_back(static_cast<uint32_t>(text.size()));
  return out;
}

std::vector<LineBreak> lineBreakOpportunities(std::u16string_view text) {
  std::vector<LineBreak> out;
  if (text.empty()) return {{0, false}};
  if (UBreakIterator* it = iteratorFor(UBRK_LINE, text)) {
    for (int32_t p = ubrk_next(it); p != UBRK_DONE; p = ubrk_next(it)) {
      // The status belongs to the boundary just returned, so it is read before moving on.
      bool hard = ubrk_getRuleStatus(it) >= UBRK_LINE_HARD;
      out.push_back({static_cast<uint32_t>(p), hard});
    }
  }
  if (out.empty() || out.back().index != text.size()) {
    out.push_back({static_cast<uint32_t>(text.size()), false});
  }
  return out;
}

}  // namespace platform
