/*
 * Turns the text of an app id into a checked number or an error.
 */
#include "net/KWAuthorizeParams.h"

#include <cctype>
#include <charconv>

namespace tolvan {

platform::Result<std::uint32_t> KWAuthorizeParams::appIDValue() const {
  const std::string text = appID.value_or("");
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  std::uint32_t value = 0;
  // A missing id became empty text and fails as first == last. "12a" stops before last, 4294967296
  // overflows into ec, and 2147483648 fits the type but exceeds the limit.
  const auto [end, ec] = std::from_chars(first, last, value);
  // from_chars takes no sign, so "-1" and "+1" fail here too.
  if (first == last || ec != std::errc() || end != last || value > 0x7FFFFFFFu) {
    return platform::Error::described(kKWAuthorizeErrorDomain, kKWAuthorizeInvalidAppID,
                                      "The app id is not a number");
  }
  return value;
}

}  // namespace tolvan
