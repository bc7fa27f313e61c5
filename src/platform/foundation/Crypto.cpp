#include "platform/foundation/Crypto.h"

#include <cstdlib>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/foundation/Encoding.h"

namespace platform {

namespace {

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
  return digest(EVP_md5(), data);
}
Bytes sha1(std::string_view data) {
  return digest(EVP_sha1(), data);
}
Bytes sha256(std::string_view data) {
  return digest(EVP_sha256(), data);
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
