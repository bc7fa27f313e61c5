#include "net/MoxRequestID.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace tolvan {

namespace {

struct RequestIDSequence {
  std::mutex mutex;
  MoxRequestIDSeedSource seedSource;
  std::optional<std::uint64_t> last;
};

RequestIDSequence& sequence() {
  static RequestIDSequence s;
  return s;
}

std::atomic<std::uint32_t> gClientVersion{0x10000001};

}  // namespace

void setMoxRequestIDSeedSource(MoxRequestIDSeedSource source) {
  RequestIDSequence& s = sequence();
  std::lock_guard lock(s.mutex);
  s.seedSource = std::move(source);
}

std::uint64_t generateMoxRequestID() {
  RequestIDSequence& s = sequence();
  std::lock_guard lock(s.mutex);
  if (!s.last) s.last = kMoxRequestIDBase + (s.seedSource ? s.seedSource() : 0u);
  return ++*s.last;
}

void resetMoxRequestIDSeed() {
  RequestIDSequence& s = sequence();
  std::lock_guard lock(s.mutex);
  s.last.reset();
}

std::uint32_t packetClientVersion() {
  return gClientVersion.load(std::memory_order_relaxed);
}
void setPacketClientVersion(std::uint32_t version) {
  gClientVersion.store(version, std::memory_order_relaxed);
}

}  // namespace tolvan
