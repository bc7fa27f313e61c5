#pragma once
// The process-wide request id sequence shared by TCP and UDP packets, and the
// client version every TCP request header carries. The hub's app manager
// installs the seed source and the hub sets the client version at start, so
// there is one sequence for the whole process whichever side asks first.

#include <cstdint>
#include <functional>

namespace tolvan {

// Bit 36: ids of this client never collide with small server-side numbers.
inline constexpr std::uint64_t kMoxRequestIDBase = 0x1000000000ULL;

// Gives the 32-bit seed (the device token's first four bytes, little-endian).
using MoxRequestIDSeedSource = std::function<std::uint32_t()>;

// Installs where the first id of the process is seeded from. Without a
// source the seed is 0.
void setMoxRequestIDSeedSource(MoxRequestIDSeedSource source);

// The next request id. The first call of the process sets the last id to
// kMoxRequestIDBase plus the seed; every call, the first included, adds one.
std::uint64_t generateMoxRequestID();

// Forgets the last id, so the next call seeds again (tests simulating a new
// process).
void resetMoxRequestIDSeed();

// The build version OR 0x10000000, as the hub computes it.
std::uint32_t packetClientVersion();
void setPacketClientVersion(std::uint32_t version);

// Client type of every request this app sends (CLIENT_IOS).
inline constexpr std::uint32_t kMoxClientType = 4096;

}  // namespace tolvan
