/*
 * Turns packed numbers, hexadecimal text and JSON values into colours whose channels run from 0 to
 * 1. Text loses its prefix, has its digit count checked by the public function, and only then goes
 * to `channels`, so three values are present when they are indexed. `colorFromObj` picks the
 * number or text path by JSON type.
 */
#include "ui/views/KWColorAdditions.h"

#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

// Removes one prefix at most: "#0xFFF" leaves five characters, which the length checks refuse. The
// result points into the caller's text.
std::string_view stripPrefix(std::string_view text) {
  if (!text.empty() && text.front() == '#') return text.substr(1);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return text.substr(2);
  return text;
}

// The digits as byte pairs; 3 digits are doubled. Nothing unless every character is a hex digit.
std::optional<std::vector<double>> channels(std::string_view digits) {
  std::string full;
  if (digits.size() == 3) {
    // "f80" becomes "ff8800".
    for (char c : digits) full.append(2, c);
  } else {
    full = std::string(digits);
  }
  if (full.size() % 2 != 0) return std::nullopt;
  std::vector<double> out;
  for (size_t i = 0; i < full.size(); i += 2) {
    int value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      // `isxdigit` is undefined for negative values, which a plain char may hold.
      const auto c = static_cast<unsigned char>(full[j]);
      if (!std::isxdigit(c)) return std::nullopt;
      value = value * 16 + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    out.push_back(value / 255.0);
  }
  return out;
}

}  // namespace

platform::ui::Color colorFromNumber(int64_t n) {
  // The cast keeps the low 32 bits, and the top byte is then ignored, so -1 gives white.
  const auto v = static_cast<uint32_t>(n);
  return platform::ui::Color::rgba(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1);
}

std::optional<platform::ui::Color> colorFromHexString(std::string_view text) {
  const auto digits = stripPrefix(text);
  if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const auto c = channels(digits);
  if (!c) return std::nullopt;
  const double alpha = c->size() == 4 ? (*c)[3] : 1.0;
  return platform::ui::Color::rgba((*c)[0], (*c)[1], (*c)[2], alpha);
}

std::optional<platform::ui::Color> colorFromObj(const nlohmann::json& obj) {
  if (obj.is_number_integer()) return colorFromNumber(obj.get<int64_t>());
  if (obj.is_number_float()) {
    // A fraction is no colour value: absent, never truncated.
    const auto whole = wholeInt64(obj.get<double>());
    // The range covers signed and unsigned 32-bit values alike.
    if (!whole || *whole < -2147483648LL || *whole > 4294967295LL) return std::nullopt;
    return colorFromNumber(*whole);
  }
  if (obj.is_string()) return colorFromHexString(obj.get<std::string>());
  return std::nullopt;
}

std::optional<platform::ui::Color> colorWithRGBHex(std::string_view text, double alpha) {
  const auto digits = stripPrefix(text);
  // Eight digits are refused because the caller supplies the alpha.
  if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
  const auto c = channels(digits);
  if (!c) return std::nullopt;
  return platform::ui::Color::rgba((*c)[0], (*c)[1], (*c)[2], alpha);
}

}  // namespace tolvan
