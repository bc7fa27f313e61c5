#pragma once
// A certificate authority and a server certificate made when the devserver
// starts (never checked in): the CA signs a certificate for the devserver's
// host names, and clients under test trust the CA through the CA-file setting,
// with verification left on. Test-only: the keys live in memory and in the
// server's own temporary folder.

#include <string>
#include <vector>

namespace devserver {

struct TestCertificates {
  std::string caCertificatePem;
  std::string serverCertificatePem;  // leaf first, then the CA
  std::string serverKeyPem;

  // `hostNames` become subject alternative names (DNS names, or IP addresses
  // when they parse as one). Throws std::runtime_error when OpenSSL fails.
  static TestCertificates generate(const std::vector<std::string>& hostNames);
};

}  // namespace devserver
