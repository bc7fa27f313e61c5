#pragma once
// Raw bytes as the network layer passes them around.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::net {

using Bytes = std::vector<uint8_t>;

inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string_view asText(const Bytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace platform::net
