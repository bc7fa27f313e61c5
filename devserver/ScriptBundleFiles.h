#pragma once
// The script bundle on the content CDN: the manifests
// ("/zub/mobile/ios/react/bundle.manifest.v6.json" and the development
// "bundle.manifest.dev.v6.json", served through ContentFiles) and the
// bundles they name ("https://127.0.0.1:<https port>/scriptui/bundles/main.<version>.jsbundle",
// the address the app's CDN host points at).
// Every manifest is signed with the server's bundle key (KeyCache.h)
// (RSASSA-PKCS1-v1_5 over SHA-256 of "<version>\n<bundle URL>\n<sha256>\n");
// the app takes its public key from the overlay ("scriptBundlePublicKey" of
// the ports file). Nothing is published until a test or `make run` does.
// Tests publish spoilt ones: a wrong MD5, a bad or missing signature, a
// bundle that is not there, a plain-http bundle URL.

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace devserver {

class DevServer;
class RsaSigner;

class ScriptBundleFiles {
 public:
  static constexpr const char* kManifestPath = "/zub/mobile/ios/react/bundle.manifest.v6.json";
  static constexpr const char* kDevManifestPath = "/zub/mobile/ios/react/bundle.manifest.dev.v6.json";
  static constexpr const char* kBundlePrefix = "/scriptui/bundles/";

  enum class Fault { None, WrongMD5, BadSignature, NoSignature, MissingBundle, PlainHTTP };

  // After ContentFiles::install.
  static std::shared_ptr<ScriptBundleFiles> install(DevServer& server);
  static std::shared_ptr<ScriptBundleFiles> of(const DevServer& server);

  explicit ScriptBundleFiles(std::shared_ptr<const RsaSigner> signer);
  ~ScriptBundleFiles();
  const std::string& publicKeyPEM() const;
  // Publishes `source` as bundle `version` under both manifest names.
  void publish(const std::string& version, const std::string& source, Fault fault = Fault::None);
  std::string bundleURL(const std::string& version) const;
  size_t bundleRequests(const std::string& version) const;
  // The shipped bundle's text with its version line naming `version`.
  static std::string withVersion(const std::string& source, const std::string& version);

 private:
  std::string sign(const std::string& text) const;
  std::shared_ptr<const RsaSigner> signer_;
  std::weak_ptr<class ContentFiles> files_;
  const DevServer* server_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> bundles_;
  std::map<std::string, size_t> requests_;
};

}  // namespace devserver
