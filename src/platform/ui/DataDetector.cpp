/*
 * Scans the text once from left to right and collects links and phone numbers. At each position
 * that does not follow an ASCII letter or digit it tries a link first, then a number. The helpers
 * that measure a match return its end, or the start position itself when there is none. After a
 * match the scan goes on from its end, which keeps matches in order and apart.
 */
#include "platform/ui/DataDetector.h"

#include "platform/ui/Utf16.h"

namespace platform::ui {
namespace {

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == 0x3000 || c == 0xA0;
}
bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool isAsciiAlnum(char16_t c) {
  return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Only the text is lowered, so the prefix must be given in lower case. `at` must not exceed the
// text's size, or the unsigned subtraction wraps round.
bool startsWithIgnoringCase(std::u16string_view text, size_t at, std::u16string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[at + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The end of a link starting at `at`, or `at` when none starts there.
size_t linkEnd(std::u16string_view text, size_t at, size_t prefixLength) {
  size_t end = at;
  while (end < text.size() && !isSpace(text[end]) && text[end] != u'<' && text[end] != u'>' &&
         text[end] != u'"')
    ++end;
  // Punctuation that ends a sentence is not part of the link.
  while (end > at && std::u16string_view(u".,;:!?)]}'").find(text[end - 1]) != std::u16string_view::npos)
    --end;
  return end - at > prefixLength ? end : at;
}

// The end of a phone number starting at `at` (a digit, "+" or "("), or `at`.
size_t phoneEnd(std::u16string_view text, size_t at) {
  size_t i = at;
  int digits = 0;
  size_t lastDigitEnd = at;
  if (text[i] == u'+') ++i;
  // Starting as if after a separator refuses one directly behind a leading "+".
  bool lastWasSeparator = true;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (isDigit(c)) {
      ++digits;
      lastWasSeparator = false;
      lastDigitEnd = i + 1;
    } else if ((c == u' ' || c == u'-' || c == u'.' || c == u'(' || c == u')') && !lastWasSeparator) {
      // A second separator in a row ends the number, but one may follow ")", as in "(555)
      // 123-4567".
      lastWasSeparator = c != u')';
    } else if (c == u'(' && i == at) {
      lastWasSeparator = true;
    } else {
      break;
    }
    ++i;
    if (digits > 15) return at;
  }
  if (digits < 7) return at;
  // A number glued to letters or further digits is not a phone number.
  if (lastDigitEnd < text.size() && isAsciiAlnum(text[lastDigitEnd])) return at;
  // Ends at the last digit, so separators read after it stay out: in "555-1234 b" the space is
  // consumed but the result is 8.
  return lastDigitEnd;
}

}  // namespace

std::vector<DataDetectorMatch> detectLinksAndPhoneNumbers(std::u16string_view text) {
  std::vector<DataDetectorMatch> matches;
  size_t i = 0;
  while (i < text.size()) {
    // Only ASCII letters and digits block a start, so a link right after other scripts is still
    // found.
    const bool wordStart = i == 0 || !isAsciiAlnum(text[i - 1]);
    if (wordStart) {
      size_t prefix = 0;
      if (startsWithIgnoringCase(text, i, u"https://"))
        prefix = 8;
      else if (startsWithIgnoringCase(text, i, u"http://"))
        prefix = 7;
      else if (startsWithIgnoringCase(text, i, u"www."))
        prefix = 4;
      if (prefix) {
        const size_t end = linkEnd(text, i, prefix);
        if (end > i) {
          DataDetectorMatch m{DataDetectorMatch::Type::Link,
                              {static_cast<uint32_t>(i), static_cast<uint32_t>(end - i)},
                              utf16ToUtf8(text.substr(i, end - i)),
                              {}};
          m.url = prefix == 4 ? "http://" + m.text : m.text;
          matches.push_back(std::move(m));
          i = end;
          continue;
        }
      }
      if (isDigit(text[i]) || text[i] == u'+' || text[i] == u'(') {
        const size_t end = phoneEnd(text, i);
        if (end > i) {
          matches.push_back({DataDetectorMatch::Type::PhoneNumber,
                             {static_cast<uint32_t>(i), static_cast<uint32_t>(end - i)},
                             utf16ToUtf8(text.substr(i, end - i)),
                             {}});
          i = end;
          continue;
        }
      }
    }
    ++i;
  }
  return matches;
}

}  // namespace platform::ui
