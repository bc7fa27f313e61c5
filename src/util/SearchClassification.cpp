/*
 * Classifies typed text with cached patterns, a locale-aware number parser and Unicode character
 * categories. The pattern checks must match the whole text, so surrounding spaces or trailing
 * characters make them fail. They overlap: "12345" is both a user id and a phone number, and
 * userSearchType() settles only between e-mail, user id and user name.
 */
#include "util/SearchClassification.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/foundation/Utf16.h"
#include "util/DateFormatting.h"
#include "util/Regex.h"

namespace tolvan {

bool isEmail(std::string_view text) {
  return Regex::cached("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,6}").matchesWhole(text);
}

bool isUserId(std::string_view text) {
  return Regex::cached("^[0-9]+$").matchesWhole(text);
}

bool isPhoneNumber(std::string_view text) {
  return Regex::cached("\\+?[0-9]{5,}").matchesWhole(text);
}

bool isUserName(std::string_view text) {
  // The three forms are digit to digit with a letter between ("1a2"), letter to letter or digit
  // ("a1"), and letter or digit to letter ("1a"). Each needs two characters and a letter, so "a"
  // and "12" fail, as does "a-" for its last character.
  return Regex::cached(
             R"(([0-9][0-9a-z_.\-]*[a-z][0-9a-z_.\-]*[0-9])|([a-z][0-9a-z_.\-]*[0-9a-z])|([0-9a-z][0-9a-z_.\-]*[a-z]))",
             Regex::kCaseInsensitive)
      .matchesWhole(text);
}

UserSearchType userSearchType(std::string_view text) {
  if (isEmail(text)) return UserSearchType::Email;
  if (isUserId(text)) return UserSearchType::UserId;
  // This is the fallback and isUserName() is not asked, so "some name" and empty text end up here
  // too.
  return UserSearchType::UserName;
}

std::optional<double> number(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(
      icu::NumberFormat::createInstance(icu::Locale::createCanonical(formattingLocaleId().c_str()), status));
  if (U_FAILURE(status) || !nf) return std::nullopt;
  nf->setLenient(false);
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::Formattable result;
  icu::ParsePosition pos(0);
  nf->parse(s, result, pos);
  // The parser stops without an error at the first character it cannot use: "12x" ends at index 2
  // of 3 and is refused here.
  if (s.isEmpty() || pos.getErrorIndex() >= 0 || pos.getIndex() != s.length()) return std::nullopt;
  status = U_ZERO_ERROR;
  // A whole number may be held as an integer; getDouble converts it.
  double v = result.getDouble(status);
  if (U_FAILURE(status)) return std::nullopt;
  return v;
}

namespace {

template <typename Pred>
bool anyUnit(std::string_view text, Pred pred) {
  for (char16_t unit : platform::utf8ToUtf16(text)) {
    if (pred(u_charType(unit))) return true;
  }
  return false;
}

}  // namespace

bool containsUppercaseLetter(std::string_view text) {
  // Title-case letters, single characters such as U+01C5, count as upper case.
  return anyUnit(text, [](int8_t t) { return t == U_UPPERCASE_LETTER || t == U_TITLECASE_LETTER; });
}

bool containsLowercaseLetter(std::string_view text) {
  return anyUnit(text, [](int8_t t) { return t == U_LOWERCASE_LETTER; });
}

bool containsDigit(std::string_view text) {
  // Decimal digits of every script count, unlike the 0-9 of isUserId.
  return anyUnit(text, [](int8_t t) { return t == U_DECIMAL_DIGIT_NUMBER; });
}

bool containsSymbol(std::string_view text) {
  return anyUnit(text, [](int8_t t) {
    return t == U_MATH_SYMBOL || t == U_CURRENCY_SYMBOL || t == U_MODIFIER_SYMBOL || t == U_OTHER_SYMBOL;
  });
}

}  // namespace tolvan
