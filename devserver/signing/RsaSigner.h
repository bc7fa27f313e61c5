#pragma once
// An RSA key pair, made at construction or read from its private key's PEM,
// which signs texts as a publisher signs the files it serves:
// RSASSA-PKCS1-v1_5 over SHA-256, base64.

#include <memory>
#include <string>

namespace devserver {

class RsaSigner {
 public:
  // Throws std::runtime_error when no key can be made.
  explicit RsaSigner(unsigned bits);
  // The key pair of an RSA private key in PEM. Throws std::runtime_error when
  // it does not parse as one.
  explicit RsaSigner(const std::string& privateKeyPem);
  ~RsaSigner();
  RsaSigner(const RsaSigner&) = delete;
  RsaSigner& operator=(const RsaSigner&) = delete;

  const std::string& publicKeyPEM() const { return publicKeyPEM_; }
  // The base64 signature of `text`; empty when signing fails.
  std::string sign(const std::string& text) const;

 private:
  struct Key;
  void keepPublicKeyPEM();
  std::unique_ptr<Key> key_;
  std::string publicKeyPEM_;
};

}  // namespace devserver
