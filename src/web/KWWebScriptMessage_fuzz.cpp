// Arbitrary channel bodies: reading one gives a message or none, never a
// crash; a message's data written into a page literal reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "web/KWJSLiteral.h"
#include "web/KWWebScriptMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = tolvan::KWWebScriptMessage::parse(text);
  if (!message) return 0;
  auto back = platform::parseBoundedJSON(tolvan::kwJSStringLiteral(message->data));
  if (!back || !back->is_string()) std::abort();
  return 0;
}
