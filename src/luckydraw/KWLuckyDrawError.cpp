#include "luckydraw/KWLuckyDrawError.h"

#include <cctype>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

// The integer a text begins with ("10", " 25x", "-3"); 0 when it begins with
// none or the number does not fit.
int64_t leadingInteger(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  (void)end;
  return ec == std::errc() ? value : 0;
}

// A number that is not whole or does not fit is no code of the host: 0.
int64_t integerValue(const nlohmann::json& value) {
  if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
  return jsonInt64(value).value_or(0);
}

}  // namespace

platform::Error luckyDrawErrorOfCode(int64_t code) {
  return platform::Error(kKWLuckyDrawErrorDomain, code);
}

bool isLuckyDrawErrorOfCode(const platform::Error& error, int64_t code) {
  return error.is(kKWLuckyDrawErrorDomain, code);
}

bool luckydraw_isGameVersionError(const platform::Error& error) {
  return isLuckyDrawErrorOfCode(error, kKWLuckyDrawErrorGameVersion);
}

std::optional<platform::Error> KWLuckyDrawErrorUtility::parseErrorFromDictionary(
    const nlohmann::json& dictionary) {
  if (!dictionary.is_object()) return std::nullopt;
  auto it = dictionary.find("error");
  if (it == dictionary.end() || it->is_null()) return std::nullopt;
  return luckyDrawErrorOfCode(integerValue(*it));
}

platform::Error KWLuckyDrawErrorUtility::kUnsupportedRegionError() {
  return luckyDrawErrorOfCode(kKWLuckyDrawErrorUnsupportedRegion);
}

}  // namespace tolvan
