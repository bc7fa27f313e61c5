/*
 * Turns numbers into display text and hexadecimal text into colours. The two locale-aware
 * functions share one ICU helper and differ only in whether it limits the fraction digits. The
 * compact counters pick a unit by size and print through one snprintf helper, one of them rounding
 * and the other truncating.
 */
#include "util/ui/NumberFormatting.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "platform/foundation/Encoding.h"
#include "util/DateFormatting.h"

namespace tolvan {
namespace {

std::string decimal(double value, bool limitFraction) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(
      icu::NumberFormat::createInstance(icu::Locale::createCanonical(formattingLocaleId().c_str()), status));
  // Without a usable ICU formatter the number still comes out, ungrouped and with the six fraction
  // digits of std::to_string.
  if (U_FAILURE(status) || !nf) return std::to_string(value);
  if (limitFraction) {
    nf->setMinimumFractionDigits(0);
    nf->setMaximumFractionDigits(2);
  }
  icu::UnicodeString out;
  nf->format(value, out);
  std::string s;
  out.toUTF8String(s);
  return s;
}

std::string printf1(const char* format, double v) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, format, v);
  // snprintf returns the length it wanted, which can exceed the buffer, so the copy is capped at
  // 63 characters; an error gives the empty text.
  return n > 0 ? std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1))) : std::string();
}

}  // namespace

std::string formattedNumber(double value) {
  return decimal(value, true);
}

std::string formattedCommaDelimitedNumber(double value) {
  return decimal(value, false);
}

std::string hexU64String(uint64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

std::string roundFormattedTextForUnsignedInt(uint64_t n) {
  if (n < 1000) return std::to_string(n);
  // The division is done in float on purpose of the result: 1950 / 1000 lands just above 1.95 and
  // prints as "2.0k", while the nearest double lies just below and would print "1.9k". The unit is
  // chosen before rounding, so 999999 gives "1000.0k".
  if (n < 1000000) return printf1("%.1fk", static_cast<double>(static_cast<float>(n) / 1000.0f));
  return printf1("%.1fM", static_cast<double>(static_cast<float>(n) / 1000000.0f));
}

std::string formattedTextForUnsignedInt(uint64_t n) {
  if (n == 0) return {};
  if (n < 1000) return std::to_string(n);
  // Integer division cuts to whole tenths before printing, so nothing is left to round: 1950 / 100
  // is 19, which gives "1.9k".
  if (n < 1000000) return printf1("%.1fk", static_cast<double>(n / 100) / 10.0);
  // Same idea in millions: 1260000 / 100000 is 12.6, floored to 12, which gives "1.2M".
  return printf1("%.1fM", std::floor(static_cast<double>(static_cast<float>(n) / 100000.0f)) / 10.0);
}

std::optional<platform::ui::Color> colorWithHexAlpha(std::string_view text) {
  // At most one prefix is removed, and it is optional; the number of characters left then picks
  // the form.
  if (text.starts_with("#")) {
    text.remove_prefix(1);
  } else if (text.starts_with("0x")) {
    text.remove_prefix(2);
  }
  std::string digits;
  switch (text.size()) {
    case 8:
      digits = text;
      break;
    case 6:
      digits = "FF" + std::string(text);
      break;
    case 3:
      // "#0F0" becomes "FF00FF00": opaque alpha, then each digit doubled.
      digits = {'F', 'F', text[0], text[0], text[1], text[1], text[2], text[2]};
      break;
    default:
      return std::nullopt;
  }
  float c[4];
  for (int i = 0; i < 4; ++i) {
    int hi = platform::hexDigitValue(digits[2 * i]);
    int lo = platform::hexDigitValue(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // c holds alpha, red, green, blue.
  return platform::ui::Color::rgba(c[1], c[2], c[3], c[0]);
}

}  // namespace tolvan
