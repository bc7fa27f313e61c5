#pragma once
// Raw bytes, as the phone's data objects hold them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

inline Bytes toBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}
inline std::string toString(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
inline std::string_view asStringView(std::span<const uint8_t> bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace platform
