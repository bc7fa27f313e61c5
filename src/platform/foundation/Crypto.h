#pragma once
// Secure random bytes and the message digests the app uses (MD5, SHA-1,
// SHA-256), as raw bytes and as lower-case hexadecimal text.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace platform {

// Bytes from the operating system's secure generator. Aborts only if the
// generator itself fails, which leaves nothing safe to fall back to.
Bytes randomBytes(size_t count);

Bytes md5(std::string_view data);
Bytes sha1(std::string_view data);
Bytes sha256(std::string_view data);
inline Bytes md5(std::span<const uint8_t> data) {
  return md5(asStringView(data));
}
inline Bytes sha1(std::span<const uint8_t> data) {
  return sha1(asStringView(data));
}
inline Bytes sha256(std::span<const uint8_t> data) {
  return sha256(asStringView(data));
}

std::string md5Hex(std::string_view data);
std::string sha1Hex(std::string_view data);
std::string sha256Hex(std::string_view data);

}  // namespace platform
