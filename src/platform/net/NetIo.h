#pragma once
// The I/O thread of the socket stand-ins (TCP streams, UDP sockets, WebSocket
// clients): one Asio context for the process, run by one thread that starts on
// first use. What it completes is posted to the main loop by each object.
// Internal: only .cpp files include this header.

#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/net/Asio.h"
#include "platform/net/HostMap.h"

namespace platform::net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;

asio::io_context& ioContext();

// A client TLS context that verifies the peer's chain against the configured
// CA file (or the system store).
std::shared_ptr<asio::ssl::context> makeClientTlsContext();
// Makes OpenSSL check the certificate against `host` and send it as SNI.
bool prepareTls(SSL* ssl, const std::string& host);

// Where a connection to host:port really goes (hostMap()).
HostTarget mappedTarget(const std::string& host, uint16_t port, Transport transport);

// The loading system's error for a socket failure.
Error socketError(const boost::system::error_code& ec, const std::string& context);
bool isCertificateFailure(const boost::system::error_code& ec);

}  // namespace platform::net::detail
