#pragma once
// The device identifier shared with the app group ("kUniqueDeviceToken.v3"):
// a random UUID created once, kept in the app group's user defaults and in a
// keychain item of the app group's access group. The defaults value wins and
// is copied into the keychain; a value left only in the keychain survives a
// reinstall. Used from the main thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace platform {
class UserDefaults;
}

namespace tolvan {

class RZKeyChainItem;

inline constexpr const char* kUniqueDeviceTokenV3 = "kUniqueDeviceToken.v3";

class KWDeviceUUID {
 public:
  static KWDeviceUUID& sharedInstance();

  KWDeviceUUID();
  // The same rules for another identifier: the defaults key and keychain item
  // `key`, in `accessGroup`, with `defaults` (the app group's suite when null).
  KWDeviceUUID(std::string key, std::optional<std::string> accessGroup,
               std::shared_ptr<platform::UserDefaults> defaults);
  ~KWDeviceUUID();

  // 36 characters, upper-case, with dashes.
  std::string uniqueDeviceTokenWithDashes();
  // 32 upper-case hexadecimal digits.
  std::string uniqueDeviceToken();
  // The 16 bytes the digits spell.
  platform::Bytes uniqueDeviceTokenInBytes();

  std::optional<std::string> retriveSavedUUID();
  void saveUUID(const std::string& uuid);
  // Forgets the identifier everywhere; the next request makes a new one.
  void clearUniqueDeviceToken();

  RZKeyChainItem& deviceTokenItem();
  platform::UserDefaults& userDefaults();

 private:
  std::string key_;
  std::optional<std::string> accessGroup_;
  std::optional<std::string> withDashes_;
  std::optional<std::string> token_;
  std::optional<platform::Bytes> bytes_;
  std::unique_ptr<RZKeyChainItem> item_;
  std::shared_ptr<platform::UserDefaults> defaults_;
};

}  // namespace tolvan
