/*
 * Holds one RSA key and signs texts with it. Both constructors fill key_ and then store the public
 * half as PEM through keepPublicKeyPEM, so sign only reads the key.
 */
#include "devserver/signing/RsaSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <string>

#include "devserver/signing/PrivateKeyPem.h"
#include "platform/foundation/Encoding.h"

namespace devserver {

struct RsaSigner::Key {
  EVP_PKEY* pkey = nullptr;
};

RsaSigner::RsaSigner(unsigned bits) : key_(std::make_unique<Key>()) {
  key_->pkey = EVP_RSA_gen(bits);
  if (!key_->pkey) throw std::runtime_error("RSA key generation failed");
  keepPublicKeyPEM();
}

RsaSigner::RsaSigner(const std::string& privateKeyPem) : key_(std::make_unique<Key>()) {
  key_->pkey = readPrivateKeyPem(privateKeyPem);
  if (!key_->pkey || EVP_PKEY_get_base_id(key_->pkey) != EVP_PKEY_RSA) {
    // The destructor does not run when a constructor throws, so a key of another kind is freed
    // here; freeing null does nothing.
    EVP_PKEY_free(key_->pkey);
    throw std::runtime_error("RSA private key does not parse");
  }
  keepPublicKeyPEM();
}

void RsaSigner::keepPublicKeyPEM() {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key_->pkey);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // The bytes belong to the BIO, so they are copied before it is freed.
  publicKeyPEM_.assign(data, static_cast<size_t>(n));
  BIO_free(bio);
}

RsaSigner::~RsaSigner() {
  EVP_PKEY_free(key_->pkey);
}

std::string RsaSigner::sign(const std::string& text) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::string signature;
  size_t n = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // The call without a buffer only reports the largest size; the second signs and sets the real
  // one. A 2048-bit key gives 256 bytes, 344 characters in base64.
  if (ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_->pkey) > 0 &&
      EVP_DigestSign(ctx, nullptr, &n, bytes, text.size()) > 0) {
    signature.resize(n);
    if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &n, bytes, text.size()) > 0)
      signature.resize(n);
    else
      signature.clear();
  }
  EVP_MD_CTX_free(ctx);
  return platform::base64Encode(signature);
}

}  // namespace devserver
