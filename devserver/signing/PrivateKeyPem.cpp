/*
 * Parses a private key through an OpenSSL memory BIO, which reads the caller's bytes in place.
 */
#include "devserver/signing/PrivateKeyPem.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace devserver {

namespace {

// Without a callback, OpenSSL's default one would prompt on the terminal.
int refusePassphrase(char*, int, int, void*) {
  return -1;
}

}  // namespace

EVP_PKEY* readPrivateKeyPem(std::string_view pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return nullptr;
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, refusePassphrase, nullptr);
  BIO_free(bio);
  return key;
}

}  // namespace devserver
