#pragma once
// A private key read from its PEM, as the devserver's kept keys are stored
// (KeyCache.h). An encrypted key is refused rather than asked a passphrase
// for: a key the server keeps is never encrypted.

#include <string_view>

#include <openssl/types.h>

namespace devserver {

// The key, which the caller frees (EVP_PKEY_free); nullptr when `pem` holds
// no private key.
EVP_PKEY* readPrivateKeyPem(std::string_view pem);

}  // namespace devserver
