/*
 * Lets the JSON library quote the text, then rewrites the two line separators in a second pass.
 */
#include "web/KWJSLiteral.h"

#include <nlohmann/json.hpp>

namespace tolvan {

std::string kwJSStringLiteral(std::string_view text) {
  const std::string dumped =
      nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string out;
  out.reserve(dumped.size());
  for (size_t i = 0; i < dumped.size(); ++i) {
    // U+2028 and U+2029 are E2 80 A8 / E2 80 A9 in UTF-8.
    if (i + 2 < dumped.size() && static_cast<unsigned char>(dumped[i]) == 0xE2 &&
        static_cast<unsigned char>(dumped[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(dumped[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(dumped[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(dumped[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Skips the rest of the three-byte sequence; the loop's own step passes the first byte. With
      // E2 at index 2, i becomes 4 and the next byte read is 5.
      i += 2;
      continue;
    }
    out += dumped[i];
  }
  return out;
}

}  // namespace tolvan
