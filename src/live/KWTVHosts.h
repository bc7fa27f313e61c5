#pragma once
// Where the live services are: the live web host (the web API under "/api/",
// the web site's channel and profile pages) and the live chat host, each a
// setting of the deployment configuration per environment ("hosts.<env>.
// liveWeb" and "hosts.<env>.liveChat"). The environment switch is read at
// every call, so switching servers takes effect with the next request.

#include <cstdint>
#include <string>

namespace tolvan {

class KWTVHosts {
 public:
  // The live web API's base URL: scheme, host and port, no path and no "/".
  static std::string webBaseURL(bool useTestServers);
  // The live web site's root, ending with "/".
  static std::string siteRoot(bool useTestServers);
  // The domain the web API's cookies name: the test servers' parent domain
  // with a leading dot, or the live host itself.
  static std::string cookieDomain(bool useTestServers);
  // The live chat's secure WebSocket URL (port 19600 unless configured).
  static std::string chatURL(bool useTestServers);
  // The internal settings' test-server switch, read now.
  static bool useTestServers();
};

}  // namespace tolvan
