/*
 * Gives out the device's token and numbers requests. The token calls go straight to a KWDeviceUUID
 * over the standard user defaults, while request IDs come from one counter shared by every manager
 * in the process, seeded from the token on first use.
 */
#include "app/KWAppManager.h"

#include <mutex>
#include <optional>

#include "platform/foundation/UserDefaults.h"
#include "util/KWDeviceUUID.h"

namespace tolvan {
namespace {

constexpr uint64_t kRequestIDBase = 0x1000000000ULL;

struct RequestIDCounter {
  std::mutex mutex;
  // Empty until the first ID is asked for, and again after a reset.
  std::optional<uint64_t> last;
};

RequestIDCounter& requestIDCounter() {
  static RequestIDCounter counter;
  return counter;
}

}  // namespace

KWAppManager::KWAppManager(KWClientStream& stream)
    : KWManager(stream, "KWAppManager"),
      token_(std::make_unique<KWDeviceUUID>(kUniqueDeviceTokenV2, std::nullopt, platform::UserDefaults::standard())) {}

KWAppManager::~KWAppManager() = default;

std::string KWAppManager::uniqueDeviceTokenWithDashes() { return token_->uniqueDeviceTokenWithDashes(); }
std::string KWAppManager::uniqueDeviceToken() { return token_->uniqueDeviceToken(); }
platform::Bytes KWAppManager::uniqueDeviceTokenInBytes() { return token_->uniqueDeviceTokenInBytes(); }
std::optional<std::string> KWAppManager::retriveSavedUUID() { return token_->retriveSavedUUID(); }
void KWAppManager::saveUUID(const std::string& uuid) { token_->saveUUID(uuid); }
void KWAppManager::clearUniqueDeviceToken() { token_->clearUniqueDeviceToken(); }
RZKeyChainItem& KWAppManager::deviceTokenItem() { return token_->deviceTokenItem(); }

uint64_t KWAppManager::generateMoxRequestID() {
  RequestIDCounter& counter = requestIDCounter();
  std::lock_guard lock(counter.mutex);
  if (!counter.last) {
    const platform::Bytes bytes = uniqueDeviceTokenInBytes();
    uint32_t seed = 0;
    // Little-endian: bytes 01 02 03 04 give the seed 0x04030201, so the first ID is 0x1004030202.
    // A token shorter than 4 bytes leaves the upper bits zero.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i) seed |= uint32_t(bytes[i]) << (8 * i);
    counter.last = kRequestIDBase + seed;
  }
  return ++*counter.last;
}

void KWAppManager::resetRequestIDSeed() {
  RequestIDCounter& counter = requestIDCounter();
  std::lock_guard lock(counter.mutex);
  // The next ID reads the token again; an unchanged token repeats the same numbers.
  counter.last.reset();
}

}  // namespace tolvan
