/*
 * Reads a bundle manifest from JSON, checks its signature and decides whether a remote bundle
 * replaces the local one. Text passes a size check and the parser before fromJSON, which alone
 * decides what counts as a manifest. The signature is checked over text rebuilt from the fields,
 * so the layout of the JSON has no bearing on it. The update decision does not look at the
 * signature: a caller that needs a signed manifest must ask for that check itself.
 */
#include "scriptui/bundle/KWReactManifest.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "net/KWRSA.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/URL.h"
#include "util/KWVersionComparison.h"

namespace tolvan {

using nlohmann::json;

namespace {

std::optional<std::string> textOf(const json& document, const char* key) {
  auto it = document.find(key);
  if (it == document.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Two bundle URLs name the same bundle when they are equal as URLs (texts
// that do not parse compare as texts).
bool sameURL(const std::string& a, const std::string& b) {
  auto ua = platform::URL::parse(a);
  auto ub = platform::URL::parse(b);
  if (ua && ub) return *ua == *ub;
  return a == b;
}

}  // namespace

std::optional<KWReactManifest> KWReactManifest::fromJSON(const json& document) {
  if (!document.is_object()) return std::nullopt;
  auto version = textOf(document, "version");
  auto url = textOf(document, "bundleURL");
  if (!version || version->empty() || !url || url->empty()) return std::nullopt;
  KWReactManifest manifest;
  manifest.version = std::move(*version);
  manifest.bundleURL = std::move(*url);
  manifest.md5 = textOf(document, "md5");
  manifest.sha256 = textOf(document, "sha256");
  manifest.signature = textOf(document, "signature");
  return manifest;
}

std::optional<KWReactManifest> KWReactManifest::fromText(std::string_view text) {
  if (text.size() > kMaxManifestBytes) return std::nullopt;
  // With exceptions off, malformed text parses to a discarded value; that is not an object, so
  // fromJSON answers nullopt.
  auto document = json::parse(text.begin(), text.end(), nullptr, false);
  return fromJSON(document);
}

json KWReactManifest::toJSON() const {
  json document = {{"version", version}, {"bundleURL", bundleURL}};
  if (md5) document["md5"] = *md5;
  if (sha256) document["sha256"] = *sha256;
  if (signature) document["signature"] = *signature;
  return document;
}

// A signer must produce exactly these bytes, the last newline included. md5 is not among them, so
// changing it leaves the signature valid.
std::string KWReactManifest::signedText() const {
  return version + "\n" + bundleURL + "\n" + sha256.value_or(std::string()) + "\n";
}

bool KWReactManifest::hasValidSignature(std::string_view publicKeyPEM) const {
  // Requiring 64 characters here means signedText() below never falls back to an empty digest
  // line.
  if (!sha256 || sha256->size() != 64 || !signature || publicKeyPEM.empty()) return false;
  auto raw = platform::base64Decode(*signature);
  if (!raw || raw->empty()) return false;
  const auto text = signedText();
  return KWRSA::verifyContents(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), *raw,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(publicKeyPEM.data()), publicKeyPEM.size()));
}

bool KWReactManifest::bundleNeedsUpdate(const std::optional<KWReactManifest>& remote,
                                        const std::optional<KWReactManifest>& local) {
  if (!remote) return false;
  // With nothing local, any remote manifest is an update, whatever its version.
  if (!local) return true;
  return !sameURL(remote->bundleURL, local->bundleURL) &&
         kw_compareVersions(remote->version, local->version) > 0;
}

}  // namespace tolvan
