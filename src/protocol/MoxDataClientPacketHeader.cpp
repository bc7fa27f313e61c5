// The operations the packet header adds to its generated wrapper.
#include "protocol/MoxDataClientPacketHeader.h"

namespace tolvan {

bool MoxDataClientPacketHeader::isSuccessful() const {
  return result().value_or(0) == 0;
}

std::vector<std::uint8_t> MoxDataClientPacketHeader::convertToDataWithLength() const {
  const std::vector<std::uint8_t> header = convertToData();
  // The length is the low 16 bits; a header never comes near 64 KiB.
  const auto length = static_cast<std::uint16_t>(header.size());
  std::vector<std::uint8_t> out;
  out.reserve(header.size() + 2);
  out.push_back(static_cast<std::uint8_t>(length >> 8));
  out.push_back(static_cast<std::uint8_t>(length & 0xFF));
  out.insert(out.end(), header.begin(), header.end());
  return out;
}

bool MoxDataClientPacketHeader::isFragment() const {
  return fragmentNumber().value_or(0) >= 2;
}

}  // namespace tolvan
