// Log lines carry text from servers and users; redaction must never fail on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/Redaction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)platform::redact(text);
  // A logged value may have been built at any depth, so the parse here is not bounded.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_discarded()) (void)platform::redactJson(json);
  return 0;
}
