#include "live/broadcast/KWBroadcastHosts.h"

#include <optional>

#include "live/KWTVHosts.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"

namespace tolvan {

namespace {

// The configured origin of `service`, else the built-in name over https.
std::string origin(std::string_view service, bool test, std::string_view fallbackHost,
                   bool forceHTTPS = false) {
  auto config = platform::Configuration::current();
  auto e = config ? config->service(test ? platform::Environment::Test : platform::Environment::Live, service)
                  : std::nullopt;
  if (!e || e->host.empty()) return platform::URL::originString("https", fallbackHost, std::nullopt);
  std::string scheme = e->scheme.empty() ? "https" : e->scheme;
  std::optional<int> port = e->port;
  // The category file steers where a stream is filed: it is only read over
  // TLS, and a plain-http CDN entry keeps its host, not its port.
  if (forceHTTPS && scheme != "https") {
    scheme = "https";
    port.reset();
  }
  return platform::URL::originString(scheme, e->host, port);
}

}  // namespace

std::string KWBroadcastHosts::streamingURL(bool useTestServers) {
  return origin("liveStreaming", useTestServers,
                useTestServers ? "stream.live.test.tolvan.test" : "stream.live.tolvan.test");
}

std::string KWBroadcastHosts::loginPageURL(bool useTestServers) {
  return origin("sso", useTestServers, useTestServers ? "sso.test.tolvan.test" : "sso.tolvan.test") +
         "/ui/login";
}

std::string KWBroadcastHosts::redirectURL(bool useTestServers) {
  return KWTVHosts::webBaseURL(useTestServers) + "/dopper/";
}

std::string KWBroadcastHosts::categoryFileURL(bool useTestServers) {
  // The CDN entry of the live table serves both environments; the path tells them apart.
  return origin("cdn", false, "cdn.tolvan.test", true) +
         (useTestServers ? "/zub_dev/tarpo/cat_ios.json" : "/zub/tarpo/cat_ios.json");
}

}  // namespace tolvan
