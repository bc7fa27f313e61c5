/*
 * Hands out the device token and the packet request ids. The token calls all go to one shared
 * KWDeviceUUID, while the ids come from a process-wide generator that the constructor ties to that
 * token by registering a seed source. The counter is not held here, so several managers draw from
 * one sequence.
 */
#include "net/KWAppManager.h"

#include <optional>

#include "net/MoxRequestID.h"
#include "platform/foundation/UserDefaults.h"
#include "util/KWDeviceUUID.h"

namespace tolvan {

KWAppManager::KWAppManager(KWClientStream& stream)
    : KWManager(stream, "KWAppManager"),
      token_(std::make_shared<KWDeviceUUID>(kUniqueDeviceTokenV2, std::nullopt,
                                            platform::UserDefaults::standard())) {
  // The transport draws its ids from the same sequence; it is seeded from
  // this token on the first id of the process.
  setMoxRequestIDSeedSource([token = token_] {
    // The closure shares ownership of the token, so it can run after this manager is gone, and it
    // reads the bytes when called, not at construction.
    const platform::Bytes bytes = token->uniqueDeviceTokenInBytes();
    uint32_t seed = 0;
    // Bytes 01 02 03 04 give 0x04030201. Widening before the shift keeps a high byte out of an
    // int's sign bit.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i) seed |= uint32_t(bytes[i]) << (8 * i);
    return seed;
  });
}

KWAppManager::~KWAppManager() = default;

std::string KWAppManager::uniqueDeviceTokenWithDashes() {
  return token_->uniqueDeviceTokenWithDashes();
}
std::string KWAppManager::uniqueDeviceToken() {
  return token_->uniqueDeviceToken();
}
platform::Bytes KWAppManager::uniqueDeviceTokenInBytes() {
  return token_->uniqueDeviceTokenInBytes();
}
std::optional<std::string> KWAppManager::retriveSavedUUID() {
  return token_->retriveSavedUUID();
}
void KWAppManager::saveUUID(const std::string& uuid) {
  token_->saveUUID(uuid);
}
void KWAppManager::clearUniqueDeviceToken() {
  token_->clearUniqueDeviceToken();
}
RZKeyChainItem& KWAppManager::deviceTokenItem() {
  return token_->deviceTokenItem();
}

uint64_t KWAppManager::generateMoxRequestID() {
  return tolvan::generateMoxRequestID();
}

void KWAppManager::resetRequestIDSeed() {
  resetMoxRequestIDSeed();
}

}  // namespace tolvan
