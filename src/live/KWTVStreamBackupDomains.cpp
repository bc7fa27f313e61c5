#include "live/KWTVStreamBackupDomains.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "live/KWTVStreamChoice.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {

namespace {

std::vector<std::string> configuredDomains() {
  std::vector<std::string> domains;
  if (const auto* list = platform::Configuration::current()->find("live.streamDomains");
      list && list->is_array())
    for (const auto& d : *list)
      if (d.is_string()) domains.push_back(d.get<std::string>());
  if (domains.empty()) domains = {"tolvan.test", "devserver.test", "localhost", "127.0.0.1"};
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
