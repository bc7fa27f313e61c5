/*
 * Wraps a connected socket in a Beast stream and runs an HTTP session on it.
 */
#include "devserver/HttpSessions.h"

namespace devserver::detail {

void startPlainHttpSession(tcp::socket socket, const HttpContext& context) {
  std::make_shared<HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), context)->run();
}

}  // namespace devserver::detail
