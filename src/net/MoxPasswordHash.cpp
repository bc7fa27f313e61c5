/*
 * Chains MD5 and SHA-256 over joined strings, returning bytes in one group of functions and hex
 * text in the other. An inner digest enters the next step as hex text, not as raw bytes; changing
 * that would change the results. The functions that take a password first reduce it to its MD5 hex
 * and then follow the same steps as those given that text. No state is kept.
 */
#include "net/MoxPasswordHash.h"

#include "platform/foundation/Crypto.h"

namespace tolvan {

namespace {
std::string concat(std::string_view a, std::string_view b) {
  std::string out(a);
  out.append(b);
  return out;
}
}  // namespace

platform::Bytes MoxPasswordHash::hashFromPassword(std::string_view password) {
  return platform::toBytes(platform::md5Hex(password));
}

platform::Bytes MoxPasswordHash::hashFromMD5Password(std::string_view md5Text) {
  // The text is passed on unchanged, so it must be spelled exactly as md5Hex would write it to
  // match hashFromPassword.
  return platform::toBytes(md5Text);
}

std::optional<platform::Bytes> MoxPasswordHash::hashFromToken(std::string_view token,
                                                              const std::optional<std::string>& verifyCode) {
  // A missing code gives no hash, while an empty one is accepted and adds nothing to the token.
  if (!verifyCode) return std::nullopt;
  return platform::sha256(concat(token, *verifyCode));
}

std::optional<platform::Bytes> MoxPasswordHash::encryptionKeyFromPassword(
    std::string_view password, const std::optional<std::string>& salt,
    const std::optional<std::string>& verifyCode) {
  return encryptionKeyFromMD5Password(platform::md5Hex(password), salt, verifyCode);
}

std::optional<platform::Bytes> MoxPasswordHash::encryptionKeyFromMD5Password(
    std::string_view md5Text, const std::optional<std::string>& salt,
    const std::optional<std::string>& verifyCode) {
  if (!salt || !verifyCode) return std::nullopt;
  // For "ab", salt "c" and code "d", the 64 hex digits of SHA-256("abc") are followed by "d", and
  // those 65 characters are hashed into a 32-byte key.
  return platform::sha256(concat(platform::sha256Hex(concat(md5Text, *salt)), *verifyCode));
}

std::string KWEncrypter::SHA256(std::string_view text) {
  return platform::sha256Hex(text);
}

std::string KWEncrypter::encryptedPasswordWithMD5(std::string_view md5, std::string_view key,
                                                  std::string_view key2) {
  return fullEncryptPasswordFromPartialEncryptPassword(concat(md5, key), key2);
}

std::string KWEncrypter::fullEncryptPassword(std::string_view password, std::string_view key,
                                             std::string_view key2) {
  return fullEncryptPasswordFromPartialEncryptPassword(partialEncryptPassword(password, key), key2);
}

std::string KWEncrypter::partialEncryptPassword(std::string_view password, std::string_view key) {
  return concat(platform::md5Hex(password), key);
}

std::string KWEncrypter::fullEncryptPasswordFromPartialEncryptPassword(std::string_view partial,
                                                                       std::string_view key2) {
  return platform::sha256Hex(concat(platform::sha256Hex(partial), key2));
}

}  // namespace tolvan
