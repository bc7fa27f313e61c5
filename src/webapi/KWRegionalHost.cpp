#include "webapi/KWRegionalHost.h"

#include <cctype>

#include "platform/foundation/Configuration.h"

namespace tolvan {

std::string kwRegionDomainCode(std::string_view region) {
  if (region == "TH") return "in.th";
  if (region == "ID") return "co.id";
  std::string out(region);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<platform::URL> kwRegionalServiceURL(std::string_view service, bool useTestServers,
                                                  std::string_view region) {
  auto config = platform::Configuration::current();
  auto endpoint =
      config->service(useTestServers ? platform::Environment::Test : platform::Environment::Live, service);
  if (!endpoint || endpoint->host.empty()) return std::nullopt;
  std::string host = endpoint->host;
  static constexpr std::string_view kRegion = "{region}";
  if (const auto at = host.find(kRegion); !useTestServers && at != std::string::npos) {
    std::string code = kwRegionDomainCode(region);
    // Only letters, digits and dots may join a host name.
    for (char c : code)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    if (code.empty()) return std::nullopt;
    host.replace(at, kRegion.size(), code);
  }
  std::string scheme = endpoint->scheme.empty() ? "https" : endpoint->scheme;
  auto url = platform::URL::parse(platform::URL::originString(scheme, host, endpoint->port));
  if (!url || url->host().empty()) return std::nullopt;
  return url;
}

}  // namespace tolvan
