#include "platform/foundation/Configuration.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/Resources.h"

namespace platform {

namespace {

using nlohmann::json;

std::optional<json> readJsonObject(const std::filesystem::path& path, Error* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error)
      *error = Error::described(kConfigurationErrorDomain, kConfigurationFileUnreadable,
                                "cannot read configuration file " + path.string());
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  json doc = json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error)
      *error = Error::described(kConfigurationErrorDomain, kConfigurationFileMalformed,
                                "configuration file is not a JSON object: " + path.string());
    return std::nullopt;
  }
  return doc;
}

std::mutex gCurrentMutex;
std::shared_ptr<const Configuration> gCurrent;

}  // namespace

std::string_view environmentName(Environment env) {
  return env == Environment::Test ? "test" : "live";
}

std::string ServiceEndpoint::baseURL() const {
  std::string out = scheme + "://" + host;
  if (port) out += ":" + std::to_string(*port);
  return out;
}

std::string ServiceEndpoint::hostPort() const {
  return host + ":" + std::to_string(port.value_or(0));
}

Configuration::Configuration() : document_(std::make_unique<json>(json::object())) {}
Configuration::Configuration(const json& document)
    : document_(std::make_unique<json>(document.is_object() ? document : json::object())) {}
Configuration::~Configuration() = default;
Configuration::Configuration(const Configuration& other)
    : document_(std::make_unique<json>(*other.document_)) {}
Configuration& Configuration::operator=(const Configuration& other) {
  if (this != &other) document_ = std::make_unique<json>(*other.document_);
  return *this;
}

std::optional<Configuration> Configuration::load(const std::filesystem::path& base,
                                                 const std::optional<std::filesystem::path>& overlay,
                                                 Error* error) {
  auto doc = readJsonObject(base, error);
  if (!doc) return std::nullopt;
  Configuration config(*doc);
  if (overlay) {
    auto extra = readJsonObject(*overlay, error);
    if (!extra) return std::nullopt;
    config.merge(*extra);
  }
  return config;
}

std::optional<Configuration> Configuration::loadDefault(const std::optional<std::filesystem::path>& overlay,
                                                        Error* error) {
  std::optional<std::filesystem::path> extra = overlay;
  if (!extra) {
    if (const char* env = std::getenv("TOLVAN_CONFIG_OVERLAY"); env && *env) extra = env;
  }
  return load(resourcePath("config.json"), extra, error);
}

std::shared_ptr<const Configuration> Configuration::current() {
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) {
    auto loaded = loadDefault(std::nullopt);
    gCurrent = std::make_shared<const Configuration>(loaded ? std::move(*loaded) : Configuration());
  }
  return gCurrent;
}

void Configuration::setCurrent(std::shared_ptr<const Configuration> configuration) {
  std::lock_guard lock(gCurrentMutex);
  gCurrent = std::move(configuration);
}

const json* Configuration::find(std::string_view keyPath) const {
  const json* node = document_.get();
  size_t start = 0;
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
  return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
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
  endpoint.scheme = it->value("scheme", "");
  endpoint.host = it->value("host", "");
  if (auto port = it->find("port"); port != it->end() && port->is_number_integer()) {
    const int64_t p = port->get<int64_t>();
    if (p >= 0 && p <= 65535) endpoint.port = static_cast<int>(p);
  }
  if (endpoint.host.empty()) return std::nullopt;
  return endpoint;
}

void Configuration::merge(const json& overlay) {
  document_->merge_patch(overlay);
}

json Configuration::devserverOverlay(const json& ports) const {
  json overlay = json::object();
  const json* hosts = find("hosts");
  if (!hosts || !hosts->is_object() || !ports.is_object()) return overlay;
  for (const auto& [env, services] : hosts->items()) {
    if (!services.is_object()) continue;
    for (const auto& [name, entry] : services.items()) {
      const std::string served = entry.is_object() ? entry.value("devserver", name) : name;
      auto port = ports.find(served);
      if (port == ports.end()) continue;
      json patch = {{"host", "127.0.0.1"}};
      if (port->is_number_integer()) {
        patch["port"] = *port;
      } else if (port->is_object()) {
        patch.merge_patch(*port);
      } else {
        continue;
      }
      overlay["hosts"][env][name] = std::move(patch);
    }
  }
  return overlay;
}

}  // namespace platform
