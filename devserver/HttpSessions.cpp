/*
 * Wraps an accepted socket in an AnyStream, bare or with TLS, and starts an HttpSession on it,
 * which its own pending callbacks then keep alive.
 */
#include "devserver/HttpSessions.h"

namespace devserver::detail {

void startPlainHttpSession(tcp::socket socket, const HttpContext& context) {
  std::make_shared<HttpSession>(AnyStream::plain(beast::tcp_stream(std::move(socket))), context)->run();
}

void startTlsHttpSession(tcp::socket socket, const HttpContext& context) {
  std::make_shared<HttpSession>(
      AnyStream::tls(AnyStream::Tls(beast::tcp_stream(std::move(socket)), *context.tls)), context)
      ->run();
}

}  // namespace devserver::detail
