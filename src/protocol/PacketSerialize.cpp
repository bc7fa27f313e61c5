/*
 * Assembles 16 and 32 bit integers byte by byte, lowest byte first, so neither alignment nor the
 * host's byte order matters.
 */
#include "protocol/PacketSerialize.h"

namespace tolvan {

std::uint16_t retrieveUInt16AtIndex(MoxByteView data, std::size_t index) {
  // The index is compared first because the unsigned subtraction would wrap for an index past the
  // end.
  if (index > data.size() || data.size() - index < 2) return 0;
  return static_cast<std::uint16_t>(data[index] | (data[index + 1] << 8));
}

std::uint32_t retrieveUInt32AtIndex(MoxByteView data, std::size_t index) {
  if (index > data.size() || data.size() - index < 4) return 0;
  // Widened before shifting: a byte of 0x80 or more shifted by 24 as an int would reach the sign
  // bit.
  return static_cast<std::uint32_t>(data[index]) | (static_cast<std::uint32_t>(data[index + 1]) << 8) |
         (static_cast<std::uint32_t>(data[index + 2]) << 16) |
         (static_cast<std::uint32_t>(data[index + 3]) << 24);
}

}  // namespace tolvan
