// The devserver's HTTP listener: accepts connections and hands each to a
// plain or TLS session.
#include "devserver/Listeners.h"

namespace devserver::detail {
namespace {

class HttpListener : public Listener, public std::enable_shared_from_this<HttpListener> {
 public:
  HttpListener(asio::io_context& io, HttpContext context)
      : io_(io),
        context_(std::move(context)),
        acceptor_(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    // Port 0 lets the system pick a free port, so the real number has to be read back from the
    // bound socket.
    port_ = acceptor_.local_endpoint().port();
  }

  void accept() {
    auto self = shared_from_this();
    // Each connection gets a strand of its own, so its callbacks run one at a time even when
    // several threads run io_.
    acceptor_.async_accept(asio::make_strand(io_), [self](beast::error_code ec, tcp::socket socket) {
      if (ec) return;  // closed
      socket.set_option(tcp::no_delay(true), ec);
      if (self->context_.tls) {
        startTlsHttpSession(std::move(socket), self->context_);
      } else {
        startPlainHttpSession(std::move(socket), self->context_);
      }
      // The pending accept holds the listener through self; close() ends it with an error, and
      // then nothing starts another.
      self->accept();
    });
  }

  uint16_t port() const override { return port_; }
  void close() override {
    beast::error_code ec;
    acceptor_.close(ec);
  }

 private:
  asio::io_context& io_;
  HttpContext context_;
  tcp::acceptor acceptor_;
  uint16_t port_ = 0;
};

}  // namespace

std::shared_ptr<Listener> startHttpListener(asio::io_context& io, HttpContext context) {
  auto listener = std::make_shared<HttpListener>(io, std::move(context));
  // Has to follow make_shared: shared_from_this() throws inside a constructor.
  listener->accept();
  return listener;
}

}  // namespace devserver::detail
