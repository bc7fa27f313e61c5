/*
 * Folds text through ICU in a fixed order: accents are removed first, then case is folded, and the
 * result goes back to UTF-8.
 */
#include "platform/store/TextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/store/Predicate.h"

namespace platform::store {

std::string foldText(std::string_view utf8, unsigned options) {
  // Exact text skips ICU, so even invalid bytes come back unchanged.
  if (options == kTextExact) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  // If ICU reports an error here, the text keeps its accents and case folding still runs.
  if (options & kDiacriticInsensitive) {
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString decomposed = nfd->normalize(text, status);
      if (U_SUCCESS(status)) {
        icu::UnicodeString stripped;
        // Steps by code point, so a surrogate pair is not split. An é decomposes into e and
        // U+0301; the mark is dropped and e remains.
        for (int32_t i = 0; i < decomposed.length();) {
          UChar32 c = decomposed.char32At(i);
          if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
          i += U16_LENGTH(c);
        }
        text = stripped;
      }
    }
  }
  if (options & kCaseInsensitive) text.foldCase();
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace platform::store
