#pragma once
// The login items that older versions of the app stored, read once to log in
// again and then deleted: KWLoginItem (user id and the password's MD5 text),
// KWMobileLoginItem (the same, from a mobile-number login) and KWFBLoginItem
// (a Facebook access token). Each file is a keyed archive under XTEA-CBC with
// the legacy key of the deployment configuration ("keys.legacyLoginItemKey",
// 32 hexadecimal digits).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Bytes.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWLoginBaseCredential;

class KWOldLoginItem : public platform::Archivable {
 public:
  enum class Kind { Login, Mobile, Facebook };
  KWOldLoginItem(Kind kind, std::int32_t userID, std::string password, std::string fbAccessToken);
  KWOldLoginItem(platform::KeyedUnarchiver& coder, Kind kind);

  Kind kind() const { return kind_; }
  std::int32_t userID() const { return userID_; }
  const std::string& password() const { return password_; }
  const std::string& fbAccessToken() const { return fbAccessToken_; }

  std::string archiveClassName() const override;
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // In the order they are tried: "com.tolvan.login", "com.tolvan.login.fbconnect",
  // "com.tolvan.login.mobileauth".
  static const std::vector<std::pair<Kind, std::string>>& storeClasses();
  static void registerArchiveClasses();
  // The legacy key of the configuration; nullopt when it is not 16 bytes.
  static std::optional<platform::Bytes> legacyKey();
  // The item of a file's bytes (decrypted, unarchived), or null.
  static std::shared_ptr<KWOldLoginItem> fromFileData(const platform::Bytes& data, Kind kind);
  // The encrypted file bytes of this item (tests and tools).
  std::optional<platform::Bytes> fileData() const;

  // Migration credentials for a login or mobile item, Facebook credentials
  // for a Facebook item.
  std::shared_ptr<KWLoginBaseCredential> credentials() const;

 private:
  Kind kind_;
  std::int32_t userID_ = 0;
  std::string password_;
  std::string fbAccessToken_;
};

}  // namespace tolvan
