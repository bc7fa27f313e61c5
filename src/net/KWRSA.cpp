#include "net/KWRSA.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "util/KWLog.h"

namespace tolvan {

class KWRSAPublicKey {
 public:
  explicit KWRSAPublicKey(EVP_PKEY* key) : key_(key) {}
  ~KWRSAPublicKey() { EVP_PKEY_free(key_); }
  KWRSAPublicKey(const KWRSAPublicKey&) = delete;
  KWRSAPublicKey& operator=(const KWRSAPublicKey&) = delete;
  EVP_PKEY* get() const { return key_; }

 private:
  EVP_PKEY* key_;
};

namespace {

bool isValidUTF8(std::span<const std::uint8_t> bytes) {
  return platform::isValidUTF8(platform::asStringView(bytes));
}

struct BNFree {
  void operator()(BIGNUM* b) const { BN_free(b); }
};

}  // namespace

KWRSAKeyPtr KWRSA::RSAFromPublicKeyString(std::string_view pem) {
  if (pem.empty()) return nullptr;
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return nullptr;
  // Only the X.509 SubjectPublicKeyInfo block ("PUBLIC KEY"): OpenSSL's key
  // reader would also take a PKCS #1 "RSA PUBLIC KEY" block, which is another
  // form of key than the one the servers hand out.
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* der = nullptr;
  long length = 0;
  const bool read = PEM_read_bio(bio, &name, &header, &der, &length) == 1;
  BIO_free(bio);
  EVP_PKEY* key = nullptr;
  if (read && std::string_view(name) == PEM_STRING_PUBLIC) {
    const unsigned char* cursor = der;
    key = d2i_PUBKEY(nullptr, &cursor, length);
    if (key && cursor != der + length) {  // trailing bytes inside the block
      EVP_PKEY_free(key);
      key = nullptr;
    }
  }
  OPENSSL_free(name);
  OPENSSL_free(header);
  OPENSSL_free(der);
  if (!key) return nullptr;
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return std::make_shared<KWRSAPublicKey>(key);
}

KWRSAKeyPtr KWRSA::RSAFromModulus(std::string_view modulusHex, std::string_view exponentHex) {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  const std::string nText(modulusHex), eText(exponentHex);
  if (nText.empty() || eText.empty() || BN_hex2bn(&n, nText.c_str()) != static_cast<int>(nText.size()) ||
      BN_hex2bn(&e, eText.c_str()) != static_cast<int>(eText.size())) {
    BN_free(n);
    BN_free(e);
    return nullptr;
  }
  std::unique_ptr<BIGNUM, BNFree> nHold(n), eHold(e);
  OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
  if (!build) return nullptr;
  OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n);
  OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e);
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(build);
  OSSL_PARAM_BLD_free(build);
  if (!params) return nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* key = nullptr;
  if (ctx && EVP_PKEY_fromdata_init(ctx) > 0) EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  if (!key) return nullptr;
  return std::make_shared<KWRSAPublicKey>(key);
}

std::size_t KWRSA::modulusSize(const KWRSAKeyPtr& key) {
  if (!key) return 0;
  const int size = EVP_PKEY_get_size(key->get());
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

namespace {

std::optional<platform::Bytes> encryptOnce(std::span<const std::uint8_t> plain, const KWRSAKeyPtr& key) {
  const std::size_t size = KWRSA::modulusSize(key);
  if (size < 11 || plain.size() > size - 11) return std::nullopt;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key->get(), nullptr);
  if (!ctx) return std::nullopt;
  std::optional<platform::Bytes> result;
  if (EVP_PKEY_encrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0) {
    platform::Bytes out(size);
    std::size_t outLength = out.size();
    if (EVP_PKEY_encrypt(ctx, out.data(), &outLength, plain.data(), plain.size()) > 0 && outLength == size) {
      result = std::move(out);
    }
  }
  EVP_PKEY_CTX_free(ctx);
  return result;
}

}  // namespace

std::optional<platform::Bytes> KWRSA::encryptWithRSA(std::span<const std::uint8_t> plain,
                                                     const KWRSAKeyPtr& key) {
  if (!key) return std::nullopt;
  auto result = encryptOnce(plain, key);
  if (!result) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWRSA"), "encryptWithRSA:", KWLogLevelError,
                         "RSA_public_encrypt error");
  }
  return result;
}

std::optional<platform::Bytes> KWRSA::encryptedData(std::span<const std::uint8_t> plain,
                                                    std::span<const std::uint8_t> publicKeyPEM) {
  if (!isValidUTF8(publicKeyPEM)) return std::nullopt;
  return encryptWithRSA(plain, RSAFromPublicKeyString(platform::asStringView(publicKeyPEM)));
}

bool KWRSA::verifyContents(std::span<const std::uint8_t> contents, std::span<const std::uint8_t> signature,
                           std::span<const std::uint8_t> publicKeyPEM) {
  if (!isValidUTF8(publicKeyPEM)) return false;
  const auto key = RSAFromPublicKeyString(platform::asStringView(publicKeyPEM));
  if (!key) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx) return false;
  EVP_PKEY_CTX* pctx = nullptr;
  bool ok = EVP_DigestVerifyInit_ex(ctx, &pctx, "SHA256", nullptr, nullptr, key->get(), nullptr) > 0 &&
            EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) > 0 &&
            EVP_DigestVerify(ctx, signature.data(), signature.size(), contents.data(), contents.size()) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}

std::optional<platform::Bytes> kw_encryptWithMod(std::string_view text, std::string_view modulusHex,
                                                 std::string_view exponentHex) {
  const auto bytes = platform::toBytes(text);
  return KWRSA::encryptWithRSA(bytes, KWRSA::RSAFromModulus(modulusHex, exponentHex));
}

std::optional<std::string> kw_encryptReturnHexStringWithMod(std::string_view text,
                                                            std::string_view modulusHex,
                                                            std::string_view exponentHex) {
  const auto cipher = kw_encryptWithMod(text, modulusHex, exponentHex);
  if (!cipher) return std::nullopt;
  return platform::hexEncode(*cipher);
}

std::optional<platform::Bytes> kw_encryptWithPublicKeyData(std::string_view text,
                                                           std::span<const std::uint8_t> publicKeyPEM) {
  return KWRSA::encryptedData(platform::toBytes(text), publicKeyPEM);
}

std::optional<std::string> kw_encryptWithDefaultKey(std::string_view text) {
  const std::string modulus = platform::Configuration::current()->string("messenger.signUpKeyModulus");
  if (modulus.empty()) return std::nullopt;
  return kw_encryptReturnHexStringWithMod(text, modulus, "10001");
}

}  // namespace tolvan
