/*
 * Creates, parses and prints UUIDs, with parsing and printing sharing one table of dash positions
 * so that they agree on the layout.
 */
#include "platform/foundation/UUID.h"

#include <algorithm>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"

namespace platform {

namespace {
// Offsets in the finished 36-character text, in ascending order. string() depends on that order,
// since each inserted dash shifts the digits after it.
constexpr size_t kDashes[] = {8, 13, 18, 23};
}

UUID UUID::random() {
  const Bytes r = randomBytes(16);
  std::array<uint8_t, 16> b{};
  std::copy(r.begin(), r.end(), b.begin());
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return UUID(b);
}

std::optional<UUID> UUID::fromString(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = std::find(std::begin(kDashes), std::end(kDashes), i) != std::end(kDashes);
    // Rejects both a missing dash and a misplaced one, which leaves exactly 32 characters, or 16
    // bytes once decoded.
    if (dash != (text[i] == '-')) return std::nullopt;
    if (!dash) digits.push_back(text[i]);
  }
  const auto bytes = hexDecode(digits);
  if (!bytes) return std::nullopt;
  std::array<uint8_t, 16> b{};
  std::copy(bytes->begin(), bytes->end(), b.begin());
  return UUID(b);
}

std::string UUID::string() const {
  std::string hex = hexEncodeUpper(std::string_view(reinterpret_cast<const char*>(bytes_.data()), 16));
  for (size_t pos : kDashes) hex.insert(pos, 1, '-');
  return hex;
}

}  // namespace platform
