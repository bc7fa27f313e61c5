#pragma once
// Hosts of services that run one per region: the configured host name of a
// live service may hold "{region}", which takes the region's domain code.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace tolvan {

// "in.th" for "TH", "co.id" for "ID", else the code in lower case.
std::string kwRegionDomainCode(std::string_view region);
// The configured scheme (https when none), host and port of `service` for
// the environment, with no path; on the live servers a "{region}" in the
// host becomes the region's domain code. Nullopt when the service is not
// configured, the code holds anything but letters, digits and dots, or the
// result is no URL.
std::optional<platform::URL> kwRegionalServiceURL(std::string_view service, bool useTestServers,
                                                  std::string_view region);

}  // namespace tolvan
