#pragma once
// The deployment configuration: one JSON document (resources/config.json)
// holding everything that differs between deployments - the table of hosts
// per environment ("live", "test"), ports, ids and keys - optionally merged
// with an overlay file (JSON merge patch) given by --config-overlay or
// $TOLVAN_CONFIG_OVERLAY. The shipped defaults point at the devserver; make
// run and tests overlay the devserver's loopback ports.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"

namespace platform {

inline constexpr const char* kConfigurationErrorDomain = "com.tolvan.configuration";
enum ConfigurationErrorCode : int64_t {
  kConfigurationFileUnreadable = 1,
  kConfigurationFileMalformed = 2,  // not JSON, or not a JSON object
};

enum class Environment { Live, Test };
std::string_view environmentName(Environment env);  // "live", "test"

// One entry of the host table: "hosts.<environment>.<service>".
struct ServiceEndpoint {
  std::string scheme;  // may be empty for plain TCP/UDP services
  std::string host;
  std::optional<int> port;
  // "scheme://host[:port]".
  std::string baseURL() const;
  // "host:port" (the port as configured, else 0).
  std::string hostPort() const;
};

class Configuration {
 public:
  // An empty configuration: every lookup gives its default.
  Configuration();
  explicit Configuration(const nlohmann::json& document);
  ~Configuration();
  Configuration(const Configuration&);
  Configuration& operator=(const Configuration&);

  // The base file merged with the overlay, if any.
  static Result<Configuration> load(const std::filesystem::path& base,
                                    const std::optional<std::filesystem::path>& overlay);
  // resources/config.json with `overlay`, else $TOLVAN_CONFIG_OVERLAY if set.
  static Result<Configuration> loadDefault(const std::optional<std::filesystem::path>& overlay);

  // The configuration in force. Loaded by loadDefault on first use when none
  // was set (an empty one if that fails). Never null.
  static std::shared_ptr<const Configuration> current();
  static void setCurrent(std::shared_ptr<const Configuration> configuration);

  const nlohmann::json& document() const { return *document_; }
  // The value at a dot-separated key path ("hosts.live.cdn.host"), or nullptr.
  const nlohmann::json* find(std::string_view keyPath) const;
  // Typed lookups: a missing value or one of another type gives the default.
  std::string string(std::string_view keyPath, std::string_view fallback = "") const;
  int64_t integer(std::string_view keyPath, int64_t fallback = 0) const;
  double number(std::string_view keyPath, double fallback = 0) const;
  bool boolean(std::string_view keyPath, bool fallback = false) const;

  std::optional<ServiceEndpoint> service(Environment env, std::string_view name) const;

  // Merges an overlay (RFC 7386: null removes a key).
  void merge(const nlohmann::json& overlay);

  // The overlay that points services at a running devserver. `ports` maps a
  // devserver service name to its loopback port, or to an object merged into
  // the endpoint (such as {"port": 4321, "scheme": "http"}). A host entry
  // names its devserver service with "devserver", else by its own name.
  // The overlay's "hostAliases" ({"avatar.tolvan.test": {"host": "127.0.0.1",
  // "port": 4321}, ...}) name where each shipped web host name now goes, for
  // the addresses servers hand out under those names.
  nlohmann::json devserverOverlay(const nlohmann::json& ports) const;

 private:
  std::unique_ptr<nlohmann::json> document_;
};

}  // namespace platform
