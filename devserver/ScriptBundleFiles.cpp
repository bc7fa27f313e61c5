/*
 * Publishes signed script bundles and serves them. install() makes the signer from a cached key,
 * records the instance for its server in a registry and adds the bundle route. publish() stores
 * the source under its versioned name, then hands the manifest naming it to ContentFiles. The
 * route and the request counts share one mutex, as handlers and tests may use them at once.
 */
#include "devserver/ScriptBundleFiles.h"

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/DevServer.h"
#include "devserver/KeyCache.h"
#include "devserver/signing/RsaSigner.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"

namespace devserver {

namespace {

// Function statics are built on first use, so the registry works whatever the order of static
// initialisation. Hold this mutex for each access to the map.
std::mutex& scriptBundleFilesRegistryMutex() {
  static std::mutex m;
  return m;
}
std::map<const DevServer*, std::shared_ptr<ScriptBundleFiles>>& scriptBundleFilesRegistry() {
  static std::map<const DevServer*, std::shared_ptr<ScriptBundleFiles>> r;
  return r;
}

}  // namespace

ScriptBundleFiles::ScriptBundleFiles(std::shared_ptr<const RsaSigner> signer) : signer_(std::move(signer)) {}

ScriptBundleFiles::~ScriptBundleFiles() = default;

const std::string& ScriptBundleFiles::publicKeyPEM() const {
  return signer_->publicKeyPEM();
}

std::shared_ptr<ScriptBundleFiles> ScriptBundleFiles::install(DevServer& server) {
  // The publisher's signing key: a 2048-bit key takes a tenth to half a
  // second to make, so it is made once per machine (a client trusts the key
  // its devserver hands out).
  auto files = std::make_shared<ScriptBundleFiles>(
      std::make_shared<const RsaSigner>(cachedRsaKeyPem(server.cacheDir(), "script-bundle-signing", 2048)));
  // Fetched once, so ContentFiles has to be installed by now; otherwise publish() has nowhere to
  // put the manifests.
  files->files_ = ContentFiles::of(server);
  files->server_ = &server;
  {
    std::lock_guard lock(scriptBundleFilesRegistryMutex());
    scriptBundleFilesRegistry()[&server] = files;
  }
  // The registry owns the instance; the route holds it weakly and answers 404 once it is gone.
  std::weak_ptr<ScriptBundleFiles> weak = files;
  server.router().get(std::string(kBundlePrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    std::lock_guard lock(self->mutex_);
    const auto name = r.path.substr(std::string(kBundlePrefix).size());
    // Counted before the lookup, so requests for a bundle that is not there show in
    // bundleRequests() too.
    ++self->requests_[name];
    auto it = self->bundles_.find(name);
    if (it == self->bundles_.end()) return HttpResponse::notFound();
    return HttpResponse::text(it->second, 200, "application/javascript");
  });
  return files;
}

std::shared_ptr<ScriptBundleFiles> ScriptBundleFiles::of(const DevServer& server) {
  std::lock_guard lock(scriptBundleFilesRegistryMutex());
  auto it = scriptBundleFilesRegistry().find(&server);
  return it == scriptBundleFilesRegistry().end() ? nullptr : it->second;
}

std::string ScriptBundleFiles::sign(const std::string& text) const {
  return signer_->sign(text);
}

std::string ScriptBundleFiles::bundleURL(const std::string& version) const {
  // server_ is set by install(); an instance made directly gives port 0.
  const auto port = server_ ? server_->port("https") : 0;
  return "https://127.0.0.1:" + std::to_string(port) + kBundlePrefix + "main." + version + ".jsbundle";
}

size_t ScriptBundleFiles::bundleRequests(const std::string& version) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find("main." + version + ".jsbundle");
  return it == requests_.end() ? 0 : it->second;
}

std::string ScriptBundleFiles::withVersion(const std::string& source, const std::string& version) {
  // The joined bundle opens with its version line.
  const auto end = source.find('\n');
  // Without a newline end is npos, and the whole source counts as the first line.
  const std::string first = source.substr(0, end);
  const std::string line = "var BUNDLE_VERSION = '" + version + "';";
  // An existing version line is replaced and its newline kept: "var BUNDLE_VERSION = '1';\ncode"
  // with version 2 becomes "var BUNDLE_VERSION = '2';\ncode". Any other source gets the line put
  // in front.
  if (first.rfind("var BUNDLE_VERSION = ", 0) == 0)
    return line + (end == std::string::npos ? std::string() : source.substr(end));
  return line + "\n" + source;
}

void ScriptBundleFiles::publish(const std::string& version, const std::string& source, Fault fault) {
  std::string url = bundleURL(version);
  // Swaps "https" for "http" and leaves the port alone. Done before signing, so the signature
  // still matches and the scheme is the one thing wrong.
  if (fault == Fault::PlainHTTP) url.replace(0, 5, "http");
  const std::string sha256 = platform::sha256Hex(source);
  nlohmann::json manifest = {
      {"version", version},
      {"bundleURL", url},
      {"md5", fault == Fault::WrongMD5 ? std::string(32, '0') : platform::md5Hex(source)},
      {"sha256", sha256}};
  // The MD5 is not covered, so a manifest with a wrong MD5 still has a valid signature. Any change
  // to this text or its order must be matched by whoever verifies it.
  const std::string covered = version + "\n" + url + "\n" + sha256 + "\n";
  if (fault == Fault::BadSignature)
    manifest["signature"] = sign(covered + "tampered");
  else if (fault != Fault::NoSignature)
    manifest["signature"] = sign(covered);
  {
    std::lock_guard lock(mutex_);
    // Erasing also removes a bundle published earlier under the same version, so the manifest
    // surely points at nothing.
    if (fault == Fault::MissingBundle)
      bundles_.erase("main." + version + ".jsbundle");
    else
      bundles_["main." + version + ".jsbundle"] = source;
  }
  // The manifests go out after the bundle is stored, so a client that reads the new one can fetch
  // what it names. mutex_ is already released here.
  if (auto files = files_.lock()) {
    files->setFile(kManifestPath, manifest);
    files->setFile(kDevManifestPath, manifest);
  }
}

}  // namespace devserver
