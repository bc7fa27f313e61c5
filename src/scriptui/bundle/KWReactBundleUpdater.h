#pragma once
// Keeps the installed script bundle up to date from the content CDN.
//
// A check reads the CDN's manifest (reused for 300 s after a successful
// read, across restarts: the read is kept in a file with its time on the
// wall clock), and when it is newer (KWReactManifest's version rule) than both the
// bundle among the resources and the installed one, downloads the bundle it
// names. A downloaded bundle is code that runs with the user's session, so
// it is installed only when the manifest's signature (a key of the
// deployment configuration) covers its version, URL and SHA-256, and the
// bundle's SHA-256 and MD5 match. The bundle file is written first, then the
// installed manifest: a failed or refused download installs nothing, leaves
// the previous bundle as it was, and is tried again at the next check.
// Manifest and bundle come over https only, each capped.
//
// Main loop only. Every check answers its completion exactly once.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scriptui/bundle/KWReactManifest.h"

namespace tolvan {

class KWReactBundleUpdater : public std::enable_shared_from_this<KWReactBundleUpdater> {
 public:
  static constexpr double kManifestReuseSeconds = 300;
  static constexpr size_t kMaxBundleBytes = 8u << 20;

  enum class Outcome { Installed, UpToDate, Failed };
  // Answers one GET: the body, or an error text ("network", "status 404",
  // "too large"). Exactly once.
  using FetchCompletion = std::function<void(std::optional<std::string> body, const std::string& error)>;
  using Fetch = std::function<void(const std::string& url, size_t maxBytes, FetchCompletion completion)>;
  using Completion = std::function<void(Outcome outcome, const std::string& reason)>;

  // Where the installed copy lives, and the last good read of the CDN's
  // manifest with its time.
  struct Paths {
    std::filesystem::path manifest;
    std::filesystem::path bundle;
    std::filesystem::path fetched;
  };

  // Without a fetch, GETs go through the shared URL session. Held by a
  // shared pointer: an answer that comes after the updater has gone
  // completes its check as failed.
  explicit KWReactBundleUpdater(Fetch fetch = {});

  // The installed manifest when both it and its bundle file exist.
  static std::optional<KWReactManifest> installedManifest(const Paths& paths);

  // One check. `bundled` is the manifest among the resources; `publicKeyPEM`
  // verifies the CDN's signatures (empty: nothing is ever installed).
  void update(const std::string& manifestURL, const Paths& paths,
              const std::optional<KWReactManifest>& bundled, const std::string& publicKeyPEM,
              Completion completion);
  bool isChecking() const { return checking_; }

 private:
  struct FetchedManifest {
    KWReactManifest manifest;
    double secondsSince1970 = 0;
  };
  // The last good read of `manifestURL`, when the file holds one.
  static std::optional<FetchedManifest> lastFetched(const Paths& paths, const std::string& manifestURL);
  static void keepFetched(const Paths& paths, const std::string& manifestURL,
                          const KWReactManifest& manifest);
  void consider(const KWReactManifest& remote, const Paths& paths,
                const std::optional<KWReactManifest>& bundled, const std::string& publicKeyPEM,
                const Completion& completion);
  void download(const KWReactManifest& remote, const Paths& paths, const std::string& publicKeyPEM,
                const Completion& completion);
  void finish(const Completion& completion, Outcome outcome, const std::string& reason);

  Fetch fetch_;
  bool checking_ = false;
};

}  // namespace tolvan
