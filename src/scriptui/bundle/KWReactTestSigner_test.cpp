/*
 * Builds signed manifests for tests by delegating key handling and signing to the devserver's
 * signer. Each instance owns its own key pair, so two instances stand for two different
 * publishers.
 */
#include "scriptui/bundle/KWReactTestSigner.h"

#include "devserver/signing/RsaSigner.h"
#include "platform/foundation/Crypto.h"

namespace tolvan {

// The devserver's signer, with a short key: the tests make many.
struct KWReactTestSigner::Key {
  devserver::RsaSigner signer{1024};
};

KWReactTestSigner::KWReactTestSigner() : key_(std::make_unique<Key>()) {}

// Defined here because the unique_ptr member needs the complete Key to delete it, and the header
// only declares that type.
KWReactTestSigner::~KWReactTestSigner() = default;

const std::string& KWReactTestSigner::publicKeyPEM() const {
  return key_->signer.publicKeyPEM();
}

std::string KWReactTestSigner::sign(const std::string& text) const {
  return key_->signer.sign(text);
}

KWReactManifest KWReactTestSigner::manifest(const std::string& version, const std::string& url,
                                            const std::string& bundle) const {
  KWReactManifest manifest;
  manifest.version = version;
  manifest.bundleURL = url;
  manifest.md5 = platform::md5Hex(bundle);
  manifest.sha256 = platform::sha256Hex(bundle);
  // Signed last: signedText() reads version, bundleURL and sha256, so these must be final by now.
  manifest.signature = sign(manifest.signedText());
  return manifest;
}

}  // namespace tolvan
