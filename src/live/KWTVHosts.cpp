/*
 * Builds the addresses of the live web and chat services for the live or the test servers, as the
 * caller's flag says. Each address starts in endpoint, which takes the configured entry or the
 * built-in names, and the public functions only format the result. No address is stored, so a
 * changed configuration shows at the next call.
 */
#include "live/KWTVHosts.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

namespace {

struct Host {
  std::string scheme;
  std::string host;
  std::optional<int> port;
};

// The configured endpoint; the built-in names when the configuration has none.
Host endpoint(std::string_view service, bool test, std::string_view fallbackScheme,
              std::string_view fallbackHost, std::optional<int> fallbackPort) {
  auto config = platform::Configuration::current();
  auto e = config ? config->service(test ? platform::Environment::Test : platform::Environment::Live, service)
                  : std::nullopt;
  // An entry without a host counts as no entry: its scheme and port are dropped too.
  if (!e || e->host.empty()) return {std::string(fallbackScheme), std::string(fallbackHost), fallbackPort};
  // An entry may name just its host: for the chat, "wss" and port 19600 then fill the gaps.
  Host h{e->scheme.empty() ? std::string(fallbackScheme) : e->scheme, e->host, fallbackPort};
  if (e->port) h.port = e->port;
  return h;
}

Host webHost(bool test) {
  return endpoint("liveWeb", test, "https", test ? "live.test.tolvan.test" : "live.tolvan.test",
                  std::nullopt);
}

bool isAddress(const std::string& host) {
  return !host.empty() && (host.find_first_not_of("0123456789.") == std::string::npos || host.front() == '[');
}

}  // namespace

std::string KWTVHosts::webBaseURL(bool useTestServers) {
  Host h = webHost(useTestServers);
  return platform::URL::originString(h.scheme, h.host, h.port);
}

std::string KWTVHosts::siteRoot(bool useTestServers) {
  return webBaseURL(useTestServers) + "/";
}

std::string KWTVHosts::cookieDomain(bool useTestServers) {
  const std::string host = webHost(useTestServers).host;
  if (!useTestServers || isAddress(host)) return host;
  const auto dot = host.find('.');
  return dot == std::string::npos ? host : host.substr(dot);
}

std::string KWTVHosts::chatURL(bool useTestServers) {
  Host h = endpoint("liveChat", useTestServers, "wss",
                    useTestServers ? "chat.live.test.tolvan.test" : "chat.live.tolvan.test", 19600);
  return platform::URL::originString(h.scheme, h.host, h.port) + "/";
}

bool KWTVHosts::useTestServers() {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}

}  // namespace tolvan
