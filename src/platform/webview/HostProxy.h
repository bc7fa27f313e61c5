#pragma once
// The web engine's way out: a loopback HTTP proxy that takes CONNECT
// requests for the hosts of the deployment's host table only and joins them
// to where the table sends them (the devserver's ports under tests and
// `make run`). Any other host, or any other request, is answered 403 and
// closed. TLS passes through untouched: the engine checks the certificate.
// One per process, on the network I/O thread; it starts on first use.

#include <cstdint>

namespace platform::webview {

class HostProxy {
 public:
  // The proxy's loopback port (0 when it could not listen).
  static uint16_t port();
};

}  // namespace platform::webview
