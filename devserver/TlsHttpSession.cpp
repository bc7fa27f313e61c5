#include "devserver/HttpSessions.h"

namespace devserver::detail {

void startTlsHttpSession(tcp::socket socket, const HttpContext& context) {
  using Stream = beast::ssl_stream<beast::tcp_stream>;
  std::make_shared<HttpSession<Stream>>(Stream(beast::tcp_stream(std::move(socket)), *context.tls), context)
      ->run();
}

}  // namespace devserver::detail
