#pragma once
// The process-wide request id sequence shared by TCP and UDP packets, and the
// client version every TCP request header carries. The hub forwards its
// generateMoxRequestID and packetClientVersion here.

#include <cstdint>

namespace tolvan {

// The next request id: one 64-bit counter for the whole process, never reused.
std::uint64_t generateMoxRequestID();

// The build version OR 0x10000000, as the hub computes it.
std::uint32_t packetClientVersion();
void setPacketClientVersion(std::uint32_t version);

// Client type of every request this app sends (CLIENT_IOS).
inline constexpr std::uint32_t kMoxClientType = 4096;

}  // namespace tolvan
