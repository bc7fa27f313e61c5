#pragma once
// The router's dispatch: which wrapper class parses a received body. Constant
// maps from command (or result code) to class name, built once.

#include <cstdint>
#include <map>
#include <string_view>

namespace tolvan {

using MoxClassTable = std::map<std::uint32_t, std::string_view>;

inline constexpr std::uint32_t kCmdRequestSync = 496;
inline constexpr const char* kEmptyPacketClass = "MoxDataEmptyPacket";

const MoxClassTable& notifyCommandToClass();
const MoxClassTable& commandToResponseClass();
const MoxClassTable& udpCmdToResponseClass();
const MoxClassTable& errorCodeToResponseClass();

}  // namespace tolvan
