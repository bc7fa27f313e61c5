/*
 * Loads a JSON configuration, lays an optional overlay over it and answers typed lookups by dotted
 * key path. Files pass through readJsonObject() and overlays through merge(); the getters all rest
 * on find() and return the caller's fallback when a value is absent or of the wrong type. One
 * shared configuration, guarded by a mutex, is loaded on first use or installed with setCurrent().
 * devserverOverlay() computes a patch that points services at local ports, and leaves this
 * configuration unchanged.
 */
#include "platform/foundation/Configuration.h"

#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/JSONNumbers.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/URL.h"

namespace platform {

namespace {

using nlohmann::json;

// Configuration files are small; anything larger is not one.
constexpr size_t kMaxConfigurationBytes = 4 * 1024 * 1024;

Result<json> readJsonObject(const std::filesystem::path& path) {
  auto bytes = readFile(path, kMaxConfigurationBytes);
  if (!bytes) {
    // The read error is folded into this one as text, so callers see a single domain for
    // configuration failures.
    return Error(kConfigurationErrorDomain, kConfigurationFileUnreadable,
                 {{kLocalizedDescriptionKey, "cannot read configuration file " + path.string()},
                  {kUnderlyingErrorKey, bytes.error().describe()}});
  }
  auto doc = parseBoundedJSON(*bytes);
  if (!doc || !doc->is_object()) {
    return Error::described(kConfigurationErrorDomain, kConfigurationFileMalformed,
                            "configuration file is not a JSON object: " + path.string());
  }
  return std::move(*doc);
}

// Guards the pointer alone. The configuration behind it is const, so a caller can go on reading
// the one it got after another is installed.
std::mutex gCurrentMutex;
std::shared_ptr<const Configuration> gCurrent;

}  // namespace

std::string_view environmentName(Environment env) {
  return env == Environment::Test ? "test" : "live";
}

std::string ServiceEndpoint::baseURL() const {
  return URL::originString(scheme, host, port);
}

std::string ServiceEndpoint::hostPort() const {
  std::string out = host;
  return out.append(":").append(std::to_string(port.value_or(0)));
}

Configuration::Configuration() : document_(std::make_unique<json>(json::object())) {}
// Anything but an object becomes an empty object, on which lookups find nothing and getters give
// their fallbacks.
Configuration::Configuration(const json& document)
    : document_(std::make_unique<json>(document.is_object() ? document : json::object())) {}
Configuration::~Configuration() = default;
Configuration::Configuration(const Configuration& other)
    : document_(std::make_unique<json>(*other.document_)) {}
Configuration& Configuration::operator=(const Configuration& other) {
  if (this != &other) document_ = std::make_unique<json>(*other.document_);
  return *this;
}

Result<Configuration> Configuration::load(const std::filesystem::path& base,
                                          const std::optional<std::filesystem::path>& overlay) {
  auto doc = readJsonObject(base);
  if (!doc) return doc.error();
  Configuration config(*doc);
  if (overlay) {
    auto extra = readJsonObject(*overlay);
    // An overlay that was asked for but cannot be loaded fails the whole load; the base is not
    // returned without it.
    if (!extra) return extra.error();
    config.merge(*extra);
  }
  return config;
}

Result<Configuration> Configuration::loadDefault(const std::optional<std::filesystem::path>& overlay) {
  std::optional<std::filesystem::path> extra = overlay;
  if (!extra) {
    // The caller's overlay comes before the environment's, and an empty variable counts as unset.
    if (const char* env = std::getenv("TOLVAN_CONFIG_OVERLAY"); env && *env) extra = env;
  }
  return load(resourcePath("config.json"), extra);
}

std::shared_ptr<const Configuration> Configuration::current() {
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) {
    auto loaded = loadDefault(std::nullopt);
    // A failed load is kept as an empty configuration and not tried again until
    // setCurrent(nullptr) clears it. The mutex is held during the load and is not recursive, so
    // nothing that loadDefault() calls may call current().
    gCurrent = std::make_shared<const Configuration>(loaded ? std::move(loaded).value() : Configuration());
  }
  return gCurrent;
}

void Configuration::setCurrent(std::shared_ptr<const Configuration> configuration) {
  std::lock_guard lock(gCurrentMutex);
  gCurrent = std::move(configuration);
}

// Returns a pointer into the document, good until the document is merged into or assigned. Arrays
// are not indexed, and a key that itself contains a dot cannot be reached.
const json* Configuration::find(std::string_view keyPath) const {
  const json* node = document_.get();
  size_t start = 0;
  // For "a.b" the first pass looks up "a" and sets start to 2, the second looks up "b" and sets it
  // to 4, past the size of 3, which ends the loop. The <= makes an empty path look up the key ""
  // instead of returning the root.
  while (start <= keyPath.size()) {
    size_t end = keyPath.find('.', start);
    if (end == std::string_view::npos) end = keyPath.size();
    if (!node->is_object()) return nullptr;
    auto it = node->find(std::string(keyPath.substr(start, end - start)));
    if (it == node->end()) return nullptr;
    node = &*it;
    start = end + 1;
  }
  return node;
}

std::string Configuration::string(std::string_view keyPath, std::string_view fallback) const {
  const json* v = find(keyPath);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int64_t Configuration::integer(std::string_view keyPath, int64_t fallback) const {
  const json* v = find(keyPath);
  // A number written as 3.0 is stored as floating point and gives the fallback here, while
  // number() accepts both kinds.
  const auto n = v && v->is_number_integer() ? jsonInt64(*v) : std::nullopt;
  return n.value_or(fallback);
}

double Configuration::number(std::string_view keyPath, double fallback) const {
  const json* v = find(keyPath);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Configuration::boolean(std::string_view keyPath, bool fallback) const {
  const json* v = find(keyPath);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<ServiceEndpoint> Configuration::service(Environment env, std::string_view name) const {
  const json* hosts = find("hosts");
  if (!hosts || !hosts->is_object()) return std::nullopt;
  auto envIt = hosts->find(std::string(environmentName(env)));
  if (envIt == hosts->end() || !envIt->is_object()) return std::nullopt;
  auto it = envIt->find(std::string(name));
  if (it == envIt->end()) return std::nullopt;
  ServiceEndpoint endpoint;
  if (it->is_string()) {  // a bare host name
    endpoint.host = it->get<std::string>();
    return endpoint;
  }
  if (!it->is_object()) return std::nullopt;
  // A member of the wrong type counts as absent.
  if (auto scheme = it->find("scheme"); scheme != it->end() && scheme->is_string()) endpoint.scheme = *scheme;
  if (auto host = it->find("host"); host != it->end() && host->is_string()) endpoint.host = *host;
  if (auto port = it->find("port"); port != it->end() && port->is_number_integer()) {
    const int64_t p = port->get<int64_t>();
    // A port outside the range is left unset, and the rest of the entry still counts.
    if (p >= 0 && p <= 65535) endpoint.port = static_cast<int>(p);
  }
  if (endpoint.host.empty()) return std::nullopt;
  return endpoint;
}

void Configuration::merge(const json& overlay) {
  // JSON merge patch: objects merge member by member, null removes a member, and any other value,
  // arrays included, replaces the old one. {"a":{"x":1,"y":2}} patched with {"a":{"x":null,"z":3}}
  // becomes {"a":{"y":2,"z":3}}. An overlay that is not an object would replace the whole
  // document.
  document_->merge_patch(overlay);
}

namespace {

bool isWebScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss";
}

// A host name of the deployment's own: not an address, not loopback, no
// region placeholder still to fill.
bool isNamedHost(const std::string& host) {
  // The colon rules out IPv6 addresses and names with a port attached.
  if (host.empty() || host == "localhost" || host.find_first_of("{}:") != std::string::npos) return false;
  return host.find_first_not_of("0123456789.") != std::string::npos;
}

}  // namespace

// Works from the hosts in this configuration and the devserver's `ports`, which map a served name
// to a port number or to an object of endpoint members. The result is meant for merge(). The
// devserver's own "configuration" member is merged in last, so it wins over what the loop puts
// together.
json Configuration::devserverOverlay(const json& ports) const {
  json overlay = json::object();
  const json* hosts = find("hosts");
  if (!hosts || !hosts->is_object() || !ports.is_object()) return overlay;
  const auto extra = ports.find("configuration");
  const bool hasExtra = extra != ports.end() && extra->is_object();
  // A service whose place the devserver gives itself (a web host kept under
  // its own name, reached through the host map) takes that place as it
  // stands: no loopback port is left under the name, not even one an earlier
  // overlay put there.
  auto placedByDevserver = [&](const std::string& env, const std::string& name) {
    if (!hasExtra) return false;
    const auto given = extra->find("hosts");
    if (given == extra->end() || !given->is_object()) return false;
    const auto inEnv = given->find(env);
    return inEnv != given->end() && inEnv->is_object() && inEnv->contains(name);
  };
  for (const auto& [env, services] : hosts->items()) {
    if (!services.is_object()) continue;
    for (const auto& [name, entry] : services.items()) {
      if (placedByDevserver(env, name)) {
        // Under merge() this null removes a port set earlier. If the devserver's own entry names a
        // port, the merge at the end puts it in place of the null.
        overlay["hosts"][env][name]["port"] = nullptr;
        continue;
      }
      const auto devserver = entry.is_object() ? entry.find("devserver") : entry.end();
      // An entry can borrow another served name: "avatar" with "devserver":"web" takes the port
      // listed under "web".
      const std::string served =
          devserver != entry.end() && devserver->is_string() ? devserver->get<std::string>() : name;
      auto port = ports.find(served);
      // A service the devserver does not list keeps its configured place.
      if (port == ports.end()) continue;
      json patch = {{"host", "127.0.0.1"}};
      if (port->is_number_integer()) {
        patch["port"] = *port;
      } else if (port->is_object()) {
        patch.merge_patch(*port);
      } else {
        continue;
      }
      // Servers name their pictures and pages by the shipped web host
      // ("https://avatar.tolvan.test/10002.png"): that name reaches the
      // devserver through the host map, as the entry itself now does.
      const auto scheme = entry.is_object() ? entry.find("scheme") : entry.end();
      const auto host = entry.is_object() ? entry.find("host") : entry.end();
      if (scheme != entry.end() && scheme->is_string() && isWebScheme(scheme->get<std::string>()) &&
          host != entry.end() && host->is_string() && isNamedHost(host->get<std::string>()) &&
          patch.contains("port") && patch["port"].is_number_integer())
        overlay["hostAliases"][host->get<std::string>()] = {{"host", patch["host"]}, {"port", patch["port"]}};
      // Moved from only now, because the alias above still reads the host and port out of the
      // patch.
      overlay["hosts"][env][name] = std::move(patch);
    }
  }
  // What the devserver asks of the configuration besides its hosts (the
  // loopback names its streams use, for one).
  if (hasExtra) overlay.merge_patch(*extra);
  return overlay;
}

}  // namespace platform
