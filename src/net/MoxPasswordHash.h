#pragma once
// Password hashes and login keys of the login request, and the salted digest
// texts of KWEncrypter. Digest texts are lower-case hexadecimal. The key
// derivations need the pre-login's salt and verify code: without them they
// give nothing, and the login fails instead of deriving a key from nothing.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace tolvan {

struct MoxPasswordHash {
  // The 32 ASCII digits of the password's MD5 text.
  static platform::Bytes hashFromPassword(std::string_view password);
  // The bytes of a stored MD5 text.
  static platform::Bytes hashFromMD5Password(std::string_view md5Text);
  // The raw SHA-256 digest of token + verify code.
  static std::optional<platform::Bytes> hashFromToken(std::string_view token,
                                                      const std::optional<std::string>& verifyCode);
  // SHA-256 digest of (SHA-256 text of (MD5 text + salt) + verify code).
  static std::optional<platform::Bytes> encryptionKeyFromPassword(
      std::string_view password, const std::optional<std::string>& salt,
      const std::optional<std::string>& verifyCode);
  static std::optional<platform::Bytes> encryptionKeyFromMD5Password(
      std::string_view md5Text, const std::optional<std::string>& salt,
      const std::optional<std::string>& verifyCode);
};

struct KWEncrypter {
  static std::string SHA256(std::string_view text);
  static std::string encryptedPasswordWithMD5(std::string_view md5, std::string_view key,
                                              std::string_view key2);
  static std::string fullEncryptPassword(std::string_view password, std::string_view key,
                                         std::string_view key2);
  static std::string partialEncryptPassword(std::string_view password, std::string_view key);
  static std::string fullEncryptPasswordFromPartialEncryptPassword(std::string_view partial,
                                                                   std::string_view key2);
};

}  // namespace tolvan
