#pragma once
// The content CDN's configuration files and the update service's look-up.
//
// GET of a configured path ("/zub/sites_registry/sites.json",
// "/zub/toggles/ios.json", "/zub_dev/toggles/ios.json",
// "/zub/landing_tab/landing.json", "/zub/v_i/v.json", ...) answers the file
// set for it. Tests script each path: a new body, the body it served before
// (stale), a truncated body (malformed) or none (404); a slow answer is a
// route fault (Faults). The update service answers
// GET "/api/v1/latest_tolvan" only with the expected "App-Token" header.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

class ContentFiles {
 public:
  enum class Variant { Current, Stale, Malformed, Missing };

  static constexpr const char* kUpdatePath = "/api/v1/latest_tolvan";
  static constexpr const char* kUpdateToken = "devserver-update-token";

  // Installs the routes with the default files; reachable through of(server).
  static std::shared_ptr<ContentFiles> install(DevServer& server);
  static std::shared_ptr<ContentFiles> of(const DevServer& server);
  // The content CDN's entry of a ports file ({"scheme": "https", "port": N}):
  // the files are served on the https listener, as the app's content clients
  // only read them over TLS. `make run` writes it under "cdn", so the app's
  // overlay points the CDN hosts there.
  static nlohmann::json portsEntry(const DevServer& server);

  // Serves `body` at `path` from now on; the body served so far becomes the stale one.
  void setFile(const std::string& path, const nlohmann::json& body);
  // The same for a file of the demo world that is fixed at its path: `make`
  // is built and written out once per process for that path, and every
  // devserver the process starts later serves that text (each devserver
  // still has its own files: a test's setFile changes only its own). `make`
  // depends on nothing but the path (a test's own body goes through setFile).
  void setFixedFile(const std::string& path, const std::function<nlohmann::json()>& make);
  void setVariant(const std::string& path, Variant variant);
  size_t requestCount(const std::string& path) const;
  // The body served for a path now; nullopt for none (404).
  std::optional<std::string> body(const std::string& path);

 private:
  struct File {
    std::optional<std::string> current;
    std::optional<std::string> previous;
    Variant variant = Variant::Current;
    size_t requests = 0;
  };
  void setDefaults();
  void setText(const std::string& path, std::string text);
  mutable std::mutex mutex_;
  std::map<std::string, File> files_;
};

}  // namespace devserver
