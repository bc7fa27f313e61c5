#pragma once
// The script bundle's manifest: "version", "bundleURL", "md5", and on the
// CDN's manifests "sha256" (the bundle's SHA-256, 64 lower-case hex digits)
// and "signature" (base64 RSASSA-PKCS1-v1_5 over SHA-256 of signedText()).
//
// The version rule: a manifest is newer than another when its bundle URL
// differs and its version compares greater in a numeric text comparison
// (runs of digits as numbers, other characters one by one: 1.10 > 1.9,
// 2 < 10, equal texts are not greater). No manifest is older than any.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

struct KWReactManifest {
  // The largest manifest document read.
  static constexpr size_t kMaxManifestBytes = 64 * 1024;

  std::string version;
  std::string bundleURL;
  std::optional<std::string> md5;
  std::optional<std::string> sha256;
  std::optional<std::string> signature;

  // Nullopt unless "version" and "bundleURL" are non-empty texts; the other
  // keys are kept only when they are texts.
  static std::optional<KWReactManifest> fromJSON(const nlohmann::json& document);
  // Parses a document of at most kMaxManifestBytes.
  static std::optional<KWReactManifest> fromText(std::string_view text);
  nlohmann::json toJSON() const;

  // What the signature covers: version, bundle URL and SHA-256, one a line.
  std::string signedText() const;
  // True when the manifest carries a SHA-256 and a signature that the PEM
  // public key verifies over signedText().
  bool hasValidSignature(std::string_view publicKeyPEM) const;

  // Another bundle URL with a newer version (the app's one version order,
  // util/KWVersionComparison.h).
  static bool bundleNeedsUpdate(const std::optional<KWReactManifest>& remote,
                                const std::optional<KWReactManifest>& local);
};

}  // namespace tolvan
