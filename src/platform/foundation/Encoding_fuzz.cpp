// Hex and base64 texts come from servers and stored files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Encoding.h"
#include "platform/foundation/UUID.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Whatever decodes must encode back to something that decodes to the same bytes.
  if (auto bytes = platform::base64Decode(text)) {
    if (platform::base64Decode(platform::base64Encode(*bytes)) != bytes) std::abort();
  }
  (void)platform::base64Decode(text, platform::Base64Decoding::IgnoreUnknownCharacters);
  if (auto bytes = platform::hexDecode(text)) {
    if (platform::hexDecode(platform::hexEncode(*bytes)) != bytes) std::abort();
  }
  if (auto uuid = platform::UUID::fromString(text)) {
    if (platform::UUID::fromString(uuid->string()) != uuid) std::abort();
  }
  return 0;
}
