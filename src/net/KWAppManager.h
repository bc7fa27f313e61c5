#pragma once
// The app's device token and the request ids of messenger packets. The token
// ("kUniqueDeviceToken.v2") is a random UUID made once and kept in the
// standard user defaults and a keychain item; a value left only in the
// keychain survives losing the defaults. Lives as long as the hub.

#include <cstdint>
#include <memory>
#include <string>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"

namespace tolvan {

class KWDeviceUUID;
class RZKeyChainItem;

inline constexpr const char* kUniqueDeviceTokenV2 = "kUniqueDeviceToken.v2";

class KWAppManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAppManager(KWClientStream& stream);
  ~KWAppManager() override;

  // 36 characters, upper-case, with dashes.
  std::string uniqueDeviceTokenWithDashes();
  // 32 upper-case hexadecimal digits.
  std::string uniqueDeviceToken();
  // The 16 bytes the digits spell.
  platform::Bytes uniqueDeviceTokenInBytes();
  std::optional<std::string> retriveSavedUUID();
  void saveUUID(const std::string& uuid);
  void clearUniqueDeviceToken();
  RZKeyChainItem& deviceTokenItem();

  // The next 64-bit packet request id, from the one sequence the transport
  // also draws from. The first id of the process seeds it with the token's
  // first four bytes (little-endian) plus 2^36; every call adds one.
  uint64_t generateMoxRequestID();
  // Forgets the process-wide counter (tests simulating a new process).
  static void resetRequestIDSeed();

 private:
  std::shared_ptr<KWDeviceUUID> token_;
};

}  // namespace tolvan
