#include "net/MoxServerHostFilter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "net/MoxLogDescription.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {

namespace {

std::string lowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

MoxServerHostFilter::MoxServerHostFilter(const std::vector<std::string>& hosts) {
  for (const auto& host : hosts) {
    if (!host.empty()) hosts_.insert(lowerCase(host));
  }
}

MoxServerHostFilter MoxServerHostFilter::fromConfiguration(const platform::Configuration& configuration,
                                                           platform::Environment environment) {
  std::vector<std::string> hosts;
  const std::string path = "hosts." + std::string(platform::environmentName(environment));
  if (const auto* table = configuration.find(path); table && table->is_object()) {
    for (const auto& [name, entry] : table->items()) {
      if (auto service = configuration.service(environment, name)) hosts.push_back(service->host);
    }
  }
  return MoxServerHostFilter(hosts);
}

bool MoxServerHostFilter::accepts(std::string_view address) const {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      address.find(':', colon + 1) != std::string_view::npos) {
    return false;
  }
  const std::string_view portText = address.substr(colon + 1);
  unsigned long port = 0;
  const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port == 0 ||
      port > 65535) {
    return false;
  }
  return hosts_.count(lowerCase(address.substr(0, colon))) > 0;
}

std::vector<std::string> MoxServerHostFilter::filter(const std::vector<std::string>& addresses) const {
  std::vector<std::string> accepted;
  for (const auto& address : addresses) {
    if (accepts(address)) {
      accepted.push_back(address);
    } else {
      moxLog("MoxServerHostFilter", this, "filter:", KWLogLevelError,
             "Dropping discovered server %@: not a configured host:port", address);
    }
  }
  return accepted;
}

}  // namespace tolvan
