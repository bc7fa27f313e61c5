#include "live/KWTVStreamBackupDomains.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "live/KWTVStreamChoice.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {

namespace {

// The deployment configuration's stream domains; none without a
// configuration or a list (then no backup domain is tried). Loopback names
// come only from the devserver's overlay, never from a built-in list.
std::vector<std::string> configuredDomains() {
  std::vector<std::string> domains;
  const auto config = platform::Configuration::current();
  if (!config) return domains;
  if (const auto* list = config->find("live.streamDomains"); list && list->is_array())
    for (const auto& d : *list)
      if (d.is_string() && !d.get_ref<const std::string&>().empty()) domains.push_back(d.get<std::string>());
  return domains;
}

bool isPlainHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  return std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

}  // namespace

std::vector<std::string> KWTVStreamBackupDomains(const std::vector<std::string>& offered) {
  const auto allowed = configuredDomains();
  std::vector<std::string> out;
  for (const auto& host : offered)
    if (isPlainHost(host) && std::any_of(allowed.begin(), allowed.end(),
                                         [&](const std::string& d) { return kwHostIsInDomain(host, d); }))
      out.push_back(host);
  return out;
}

}  // namespace tolvan
