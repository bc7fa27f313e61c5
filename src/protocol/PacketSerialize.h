#pragma once
// Little-endian readers over received byte buffers. Out of range reads give 0.

#include <cstddef>
#include <cstdint>

#include "protocol/MoxProtobufObject.h"

namespace tolvan {

std::uint16_t retrieveUInt16AtIndex(MoxByteView data, std::size_t index);
std::uint32_t retrieveUInt32AtIndex(MoxByteView data, std::size_t index);

}  // namespace tolvan
