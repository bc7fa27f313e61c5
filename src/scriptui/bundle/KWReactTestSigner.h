#pragma once
// Test helper: an RSA key pair made for the test, which signs bundle
// manifests as the CDN's publisher does (the devserver's signer).

#include <memory>
#include <string>

#include "scriptui/bundle/KWReactManifest.h"

namespace tolvan {

class KWReactTestSigner {
 public:
  KWReactTestSigner();
  ~KWReactTestSigner();
  const std::string& publicKeyPEM() const;
  // A manifest of `bundle` at `url`, with its digests and signature.
  KWReactManifest manifest(const std::string& version, const std::string& url,
                           const std::string& bundle) const;
  std::string sign(const std::string& text) const;

 private:
  struct Key;
  std::unique_ptr<Key> key_;
};

}  // namespace tolvan
