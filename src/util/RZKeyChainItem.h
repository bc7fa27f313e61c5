#pragma once
// One generic-password keychain item under a service identifier (and an
// optional access group). Its attributes and value data are cached in memory
// and written through at once; an item that was not found exists only in
// memory until the first change writes it. Keychain failures are not
// reported to callers: a failed search counts as a missing item.

#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace platform {
class Keychain;
}

namespace tolvan {

// Attribute keys of keychainItemData.
inline constexpr const char* kSecAttrService = "svce";
inline constexpr const char* kSecAttrAccount = "acct";
inline constexpr const char* kSecAttrAccessGroup = "agrp";
inline constexpr const char* kSecAttrLabel = "labl";
inline constexpr const char* kSecAttrDescription = "desc";
inline constexpr const char* kSecValueData = "v_Data";

class RZKeyChainItem {
 public:
  explicit RZKeyChainItem(std::string identifier, std::optional<std::string> accessGroup = std::nullopt);
  // Over another keychain file (tests).
  RZKeyChainItem(platform::Keychain& keychain, std::string identifier,
                 std::optional<std::string> accessGroup);

  // Nothing for a null value or one equal to what is held; else stores and writes.
  void setNSData(const std::optional<platform::Bytes>& data, const std::string& key);
  void setNSString(const std::optional<std::string>& text, const std::string& key);
  std::optional<platform::Bytes> NSDataForKey(const std::string& key) const;
  // The UTF-8 text under the key; nullopt when there is none or it is empty.
  std::optional<std::string> NSStringForKey(const std::string& key) const;

  // Deletes the stored item (if one was described) and blanks the account,
  // label, description and value in memory; nothing is written.
  void resetKeychainItem();
  void writeToKeychain();

  const std::map<std::string, platform::Bytes>& keychainItemData() const { return data_; }
  // Keychain writes performed (adds and updates).
  int writeCount() const { return writes_; }

 private:
  void open();

  platform::Keychain& keychain_;
  std::string identifier_;
  std::optional<std::string> accessGroup_;
  std::map<std::string, platform::Bytes> data_;
  bool hasData_ = false;
  int writes_ = 0;
};

}  // namespace tolvan
