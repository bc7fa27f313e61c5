/*
 * Stores one access token as a JSON object encrypted with AES-256-GCM in a private file, while the
 * key lives apart from it in the keychain. Storing obtains or makes the key, seals the JSON and
 * replaces the file atomically; loading runs the same steps backwards and checks each field before
 * use. A missing file, a missing key and a failed decryption look the same to the caller: no
 * token.
 */
#include "platform/facebook/FBAccessToken.h"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/JSONNumbers.h"
#include "platform/foundation/Keychain.h"

namespace platform::facebook {

namespace {

constexpr const char* kKeyService = "com.tolvan.facebook.tokenSealKey";
constexpr const char* kFileName = "fbtoken.bin";
constexpr std::size_t kKeySize = 32;
// The default GCM nonce length, which is why neither cipher setup sets a length of its own.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kMaxFile = 64 * 1024;

std::filesystem::path tokenFile() {
  return appPaths().privateData() / kFileName;
}

// The sealing key: made once per device and kept in the keychain.
std::optional<Bytes> sealKey(bool create) {
  auto& keychain = Keychain::standard();
  auto item = keychain.find(KeychainQuery(kKeyService));
  // An item of the wrong length counts as no key, since the cipher reads exactly 32 bytes from the
  // pointer it is given.
  if (item.ok() && item->value.size() == kKeySize) return Bytes(item->value.begin(), item->value.end());
  // Readers pass false: a newly made key could not open a file sealed under another one.
  if (!create) return std::nullopt;
  Bytes key = randomBytes(kKeySize);
  if (key.size() != kKeySize) return std::nullopt;
  (void)keychain.remove(KeychainQuery(kKeyService));
  KeychainItem fresh;
  fresh.service = kKeyService;
  fresh.account = "seal";
  fresh.value.assign(key.begin(), key.end());
  // The key is handed out only once it is stored; otherwise the caller would seal a file that
  // nothing could open later.
  if (!keychain.add(fresh).ok()) return std::nullopt;
  return key;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// nonce | cipher text | tag
std::optional<Bytes> seal(const std::string& plain, const Bytes& key) {
  // Drawn afresh for each call, because GCM loses its protection when a nonce repeats under the
  // same key. It need not be secret and travels in front of the cipher text.
  Bytes nonce = randomBytes(kNonceSize);
  if (nonce.size() != kNonceSize) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Bytes out(nonce);
  // GCM does not pad, so 100 bytes of plain text give 12 + 100 + 16 = 128 bytes, with the tag at
  // offset 112.
  out.resize(kNonceSize + plain.size() + kTagSize);
  int n = 0, tail = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &n,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + n, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                          out.data() + kNonceSize + plain.size()) != 1)
    return std::nullopt;
  return out;
}

std::optional<std::string> open(const std::vector<std::uint8_t>& sealed, const Bytes& key) {
  // Guards the unsigned subtraction below. Exactly 28 bytes is accepted and means an empty plain
  // text.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const std::size_t length = sealed.size() - kNonceSize - kTagSize;
  std::string plain(length, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::vector<std::uint8_t> tag(sealed.end() - kTagSize, sealed.end());
  int n = 0, tail = 0;
  // The tag has to be set before the final call, which is where it is compared. Until that
  // succeeds the bytes in plain are unverified, so a wrong key or one altered byte yields nullopt
  // and not damaged text.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n,
                        sealed.data() + kNonceSize, static_cast<int>(length)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &tail) != 1)
    return std::nullopt;
  return plain;
}

// Drops the fraction of a second, so a stored and reloaded date can differ from the original by
// less than one second.
std::int64_t secondsOf(WallTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// The expiry date is returned but not compared with the clock here.
std::optional<FBAccessToken> currentAccessToken() {
  auto sealed = readFile(tokenFile(), kMaxFile);
  if (!sealed.ok()) return std::nullopt;
  auto key = sealKey(false);
  if (!key) return std::nullopt;
  auto plain = open(*sealed, *key);
  if (!plain) return std::nullopt;
  auto json = parseBoundedJSON(*plain);
  if (!json || !json->is_object()) return std::nullopt;
  const auto& j = *json;
  if (!j.contains("token") || !j["token"].is_string() || !j.contains("expires") ||
      !j["expires"].is_number_integer())
    return std::nullopt;
  // Seconds beyond what a wall time holds would overflow its nanoseconds.
  constexpr int64_t kMaxSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(WallTime::duration::max()).count();
  const auto expires = jsonInt64(j["expires"]);
  // With a 64-bit nanosecond count the limit is 9223372036 seconds; the lower bound mirrors it so
  // that the conversion below cannot overflow on either side.
  if (!expires || *expires > kMaxSeconds || *expires < -kMaxSeconds) return std::nullopt;
  FBAccessToken token;
  token.tokenString = j["token"].get<std::string>();
  token.appID = j.value("appID", std::string());
  token.userID = j.value("userID", std::string());
  token.expirationDate = WallTime(std::chrono::seconds(*expires));
  return token;
}

void setCurrentAccessToken(const std::optional<FBAccessToken>& token) {
  std::error_code ignored;
  if (!token) {
    // Only the file goes; the key stays in the keychain and seals the next token.
    std::filesystem::remove(tokenFile(), ignored);
    return;
  }
  auto key = sealKey(true);
  if (!key) return;  // never written in the clear
  const nlohmann::json j = {{"token", token->tokenString},
                            {"appID", token->appID},
                            {"userID", token->userID},
                            {"expires", secondsOf(token->expirationDate)}};
  auto sealed = seal(j.dump(), *key);
  if (!sealed) return;
  // The directory must exist before the write. Mode 0600 leaves the file readable and writable by
  // its owner alone.
  std::filesystem::create_directories(tokenFile().parent_path(), ignored);
  (void)writeFileAtomically(tokenFile(), std::span<const std::uint8_t>(sealed->data(), sealed->size()), 0600);
}

}  // namespace platform::facebook
