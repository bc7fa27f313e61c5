#pragma once
// RSA public-key operations of the login and sign-up paths (OpenSSL 3 EVP):
// PEM SubjectPublicKeyInfo keys or hexadecimal modulus and exponent,
// RSAES-PKCS1-v1_5 encryption (one block, at most the modulus size less 11
// bytes), and RSASSA-PKCS1-v1_5 verification over SHA-256. No private key is
// ever built; no key or plaintext is kept or logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace tolvan {

class KWRSAPublicKey;
using KWRSAKeyPtr = std::shared_ptr<const KWRSAPublicKey>;

class KWRSA {
 public:
  // Null when the text holds no readable RSA public key.
  static KWRSAKeyPtr RSAFromPublicKeyString(std::string_view pem);
  // Modulus and exponent as big-endian hexadecimal texts.
  static KWRSAKeyPtr RSAFromModulus(std::string_view modulusHex, std::string_view exponentHex);
  // The key's size in bytes (128 for 1024 bits).
  static std::size_t modulusSize(const KWRSAKeyPtr& key);

  static std::optional<platform::Bytes> encryptWithRSA(std::span<const std::uint8_t> plain,
                                                       const KWRSAKeyPtr& key);
  static std::optional<platform::Bytes> encryptedData(std::span<const std::uint8_t> plain,
                                                      std::span<const std::uint8_t> publicKeyPEM);
  static bool verifyContents(std::span<const std::uint8_t> contents, std::span<const std::uint8_t> signature,
                             std::span<const std::uint8_t> publicKeyPEM);
};

// NSString(KWRSA): the text's UTF-8 bytes encrypted.
std::optional<platform::Bytes> kw_encryptWithMod(std::string_view text, std::string_view modulusHex,
                                                 std::string_view exponentHex);
std::optional<std::string> kw_encryptReturnHexStringWithMod(std::string_view text,
                                                            std::string_view modulusHex,
                                                            std::string_view exponentHex);
std::optional<platform::Bytes> kw_encryptWithPublicKeyData(std::string_view text,
                                                           std::span<const std::uint8_t> publicKeyPEM);
// Under the sign-up key of the configuration ("messenger.signUpKeyModulus",
// exponent "10001"); nullopt when none is configured.
std::optional<std::string> kw_encryptWithDefaultKey(std::string_view text);

}  // namespace tolvan
