#pragma once
// The web engine's way out: a loopback HTTP proxy that takes CONNECT
// requests for the deployment's web hosts only and joins them to where the
// deployment sends them: the process's host map (platform/net/HostMap) first,
// then the setting "web.engineHosts" (web host name → a service of the host
// table, whose host and port it then connects to; the devserver's under
// tests and `make run`). Any other host, or any other request, is answered
// 403 and closed. TLS passes through untouched: the engine checks the
// certificate. One per process, on the network I/O thread; it starts on
// first use.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/HostMap.h"

namespace platform::webview {

class HostProxy {
 public:
  // The proxy's loopback port (0 when it could not listen).
  static uint16_t port();
  // Where a connection to host:port goes; none for a host the deployment does
  // not name. Thread-safe.
  static std::optional<net::HostTarget> targetFor(const std::string& host, uint16_t port);
};

}  // namespace platform::webview
