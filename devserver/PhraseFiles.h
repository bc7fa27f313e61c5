#pragma once
// The content CDN's phrase files: GET "/zub/mobile/ios/languages/<code>.json"
// answers {"last_updated", "version", "translation"} for the language (an
// empty translation until a test sets a file of its own). Tests
// (and "PUT /_devserver/languages/<code>" with {"variant": ...}) make a
// language's file outdated, future-dated, malformed, oversized or missing.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

class PhraseFiles {
 public:
  enum class Variant { Current, Outdated, FutureDated, Malformed, Oversized, Missing };

  // Installs the routes; the state stays reachable through of(server).
  static std::shared_ptr<PhraseFiles> install(DevServer& server);
  static std::shared_ptr<PhraseFiles> of(const DevServer& server);

  // The file a language serves while its variant is Current.
  void setFile(const std::string& code, double version, nlohmann::json translation);
  void setVariant(const std::string& code, Variant variant);
  size_t requestCount(const std::string& code) const;

  // The body served for a language now; nullopt for none (404).
  std::optional<std::string> body(const std::string& code);

 private:
  struct File {
    double version = 2;
    nlohmann::json translation = nlohmann::json::object();
    Variant variant = Variant::Current;
    size_t requests = 0;
  };
  File& fileLocked(const std::string& code);  // with mutex_ held
  mutable std::mutex mutex_;
  std::map<std::string, File> files_;
};

}  // namespace devserver
