// Arbitrary texts: the literal writer always makes one JSON string that a
// JSON reader reads back as the text (bad UTF-8 as U+FFFD), and it never
// holds a raw line or paragraph separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "web/KWJSLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string literal = tolvan::kwJSStringLiteral(text);
  if (literal.find("\xE2\x80\xA8") != std::string::npos || literal.find("\xE2\x80\xA9") != std::string::npos)
    std::abort();
  auto back = platform::parseBoundedJSON(literal);
  if (!back || !back->is_string()) std::abort();
  // Valid UTF-8 comes back unchanged.
  const std::string again =
      nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto reread = platform::parseBoundedJSON(again);
  if (reread && reread->get<std::string>() == std::string(text) &&
      back->get<std::string>() != std::string(text))
    std::abort();
  return 0;
}
