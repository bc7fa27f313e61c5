#pragma once
// The 16-byte cipher keys that local stores keep in the keychain, one random
// key per identifier, created on first use and kept across launches. The map
// of open keychain items is guarded by a lock: caches ask from their own queues.

#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace tolvan {

inline constexpr const char* kModelCacheKeyIdentifier = "com.tolvan.quorvalen.modelcache";
inline constexpr const char* kManagerCacheKeyIdentifier =
    "com.quorvalen.KWManagerCacheOptions.cacheEncryptionKeyKeyChain";
inline constexpr const char* kSSOKeyIdentifier = "com.tolvan.quorvalen.ssokey.keychain";
inline constexpr const char* kBroadcastRefreshTokenKeyIdentifier = "com.tolvan.broadcast.refreshToken";

// The key kept under `identifier` (in the app group's access group).
platform::Bytes XTEACBCEncryptionKeyForIdentifier(const std::string& identifier);
// Forgets the open items (tests simulating a restart).
void resetXTEACBCKeyItems();

}  // namespace tolvan
