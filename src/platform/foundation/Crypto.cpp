#include "platform/foundation/Crypto.h"

#include <cstdlib>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/foundation/Encoding.h"

namespace platform {

namespace {

// The algorithms fetched from the provider once: handing OpenSSL 3 the
// legacy EVP_sha256() and the like fetches them anew on every digest, which
// costs more than hashing a short text (the HTTP cache hashes every URL).
const EVP_MD* fetched(const char* name) {
  const EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  if (!md) std::abort();  // the default provider always has these
  return md;
}

Bytes digest(const EVP_MD* md, std::string_view data) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1) {
    std::abort();  // only on allocation failure inside OpenSSL
  }
  out.resize(length);
  return out;
}

}  // namespace

Bytes randomBytes(size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) std::abort();
  return out;
}

Bytes md5(std::string_view data) {
  static const EVP_MD* const md = fetched("MD5");
  return digest(md, data);
}
Bytes sha1(std::string_view data) {
  static const EVP_MD* const md = fetched("SHA1");
  return digest(md, data);
}
Bytes sha256(std::string_view data) {
  static const EVP_MD* const md = fetched("SHA256");
  return digest(md, data);
}

std::string md5Hex(std::string_view data) {
  return hexEncode(md5(data));
}
std::string sha1Hex(std::string_view data) {
  return hexEncode(sha1(data));
}
std::string sha256Hex(std::string_view data) {
  return hexEncode(sha256(data));
}

}  // namespace platform
