/*
 * Checks a price as plain decimal text, then has ICU format it as currency; each failure on the
 * way gives an empty string, which callers can test for.
 */
#include "platform/storekit/ProductPrice.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace platform::storekit {

bool isDecimalPrice(std::string_view s) {
  if (s.empty() || s.size() > 24 || s.front() == '.' || s.back() == '.') return false;
  bool point = false;
  for (char c : s) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string localizedPrice(std::string_view price, std::string_view priceLocale) {
  if (!isDecimalPrice(price)) return {};
  UErrorCode status = U_ZERO_ERROR;
  // ICU wants a terminated C string, which a string_view does not promise.
  const std::string locale(priceLocale);
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(icu::Locale::createCanonical(locale.c_str()), status));
  if (U_FAILURE(status) || !format) return {};
  // Passed as text, not as a double, so ICU keeps the exact decimal digits.
  icu::Formattable number(icu::StringPiece(price.data(), static_cast<int32_t>(price.size())), status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  format->format(number, text, status);
  if (U_FAILURE(status)) return {};
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace platform::storekit
