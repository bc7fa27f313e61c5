#include "net/MoxRequestID.h"

#include <atomic>

namespace tolvan {

namespace {
std::atomic<std::uint64_t> gNextRequestID{1};
std::atomic<std::uint32_t> gClientVersion{0x10000001};
}  // namespace

std::uint64_t generateMoxRequestID() { return gNextRequestID.fetch_add(1, std::memory_order_relaxed); }

std::uint32_t packetClientVersion() { return gClientVersion.load(std::memory_order_relaxed); }
void setPacketClientVersion(std::uint32_t version) { gClientVersion.store(version, std::memory_order_relaxed); }

}  // namespace tolvan
