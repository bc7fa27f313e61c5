// Raw TCP and UDP services of the devserver (the messenger's transports and
// the echo peers of socket tests).
#include <array>
#include <deque>

#include "devserver/Listeners.h"

namespace devserver::detail {
namespace {

// One accepted connection. Each pending operation holds a shared_ptr to the session, so it lives
// until its last handler has run. The listener gives the socket a strand as its executor, which
// keeps the read, write and close handlers from running at the same time and lets queue_ go
// without a mutex.
class TcpSession : public TcpConnection, public std::enable_shared_from_this<TcpSession> {
 public:
  TcpSession(tcp::socket socket, const TcpService& service) : socket_(std::move(socket)), service_(service) {
    beast::error_code ec;
    auto remote = socket_.remote_endpoint(ec);
    if (!ec) remote_ = remote.address().to_string() + ":" + std::to_string(remote.port());
  }

  void run() {
    // The service hears of the connection before the first read starts, so onOpen comes ahead of
    // any onData.
    if (service_.onOpen) service_.onOpen(shared_from_this());
    read();
  }

  void send(std::string bytes) override {
    auto self = shared_from_this();
    asio::post(socket_.get_executor(), [self, bytes = std::move(bytes)]() mutable {
      self->queue_.push_back(std::move(bytes));
      // A size of 1 means no write was under way, so this one starts the chain; otherwise
      // writeNext() gets to it after the earlier ones. Two async_write calls at once could mix
      // their bytes.
      if (self->queue_.size() == 1) self->writeNext();
    });
  }

  void close() override {
    auto self = shared_from_this();
    // Posted like send(), so it runs on the socket's executor. It does not wait for queue_ to
    // empty; the pending read then fails, which is how onClose gets called.
    asio::post(socket_.get_executor(), [self] {
      beast::error_code ec;
      self->socket_.shutdown(tcp::socket::shutdown_both, ec);
      self->socket_.close(ec);
    });
  }

  std::string remoteAddress() const override { return remote_; }

 private:
  void read() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(buffer_), [self](beast::error_code ec, size_t n) {
      // End of stream and errors both end the read loop here, so onClose runs once per session.
      if (ec) {
        if (self->service_.onClose) self->service_.onClose(self);
        return;
      }
      // The bytes are copied out because the next read reuses buffer_. A chunk is whatever
      // arrived, not a whole message.
      if (self->service_.onData) self->service_.onData(self, std::string(self->buffer_.data(), n));
      self->read();
    });
  }

  void writeNext() {
    if (queue_.empty()) return;
    auto self = shared_from_this();
    // async_write refers to the front string without copying it, so it stays in the queue until
    // the handler pops it.
    asio::async_write(socket_, asio::buffer(queue_.front()), [self](beast::error_code ec, size_t) {
      if (ec) {
        self->queue_.clear();
        return;
      }
      self->queue_.pop_front();
      self->writeNext();
    });
  }

  tcp::socket socket_;
  TcpService service_;
  std::array<char, 16384> buffer_{};
  std::deque<std::string> queue_;
  // Read once in the constructor, so it is still there after the socket closes; empty if the
  // peer's address could not be had.
  std::string remote_;
};

// Accepts connections on a loopback port picked by the system and starts a TcpSession for each,
// with its own copy of the service.
class TcpListener : public Listener, public std::enable_shared_from_this<TcpListener> {
 public:
  TcpListener(asio::io_context& io, TcpService service)
      : io_(io),
        service_(std::move(service)),
        acceptor_(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {}

  void accept() {
    auto self = shared_from_this();
    // Each connection gets its own strand, so sessions can run side by side while the handlers of
    // one stay in order.
    acceptor_.async_accept(asio::make_strand(io_), [self](beast::error_code ec, tcp::socket socket) {
      // close() makes the pending accept fail; returning without a new accept drops the last self
      // reference held here.
      if (ec) return;
      std::make_shared<TcpSession>(std::move(socket), self->service_)->run();
      self->accept();
    });
  }

  uint16_t port() const override { return acceptor_.local_endpoint().port(); }
  void close() override {
    beast::error_code ec;
    acceptor_.close(ec);
  }

 private:
  asio::io_context& io_;
  TcpService service_;
  tcp::acceptor acceptor_;
};

class UdpListener : public Listener, public std::enable_shared_from_this<UdpListener> {
 public:
  using udp = asio::ip::udp;
  UdpListener(asio::io_context& io, UdpService service)
      : service_(std::move(service)), socket_(io, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = socket_.local_endpoint().port();
  }

  void receive() {
    auto self = shared_from_this();
    socket_.async_receive_from(asio::buffer(buffer_), from_, [self](beast::error_code ec, size_t n) {
      // Only a closed socket or a cancelled receive ends the loop; after another error the
      // datagram is skipped and receiving goes on.
      if (ec == asio::error::operation_aborted || !self->socket_.is_open()) return;
      if (!ec) {
        UdpDatagram datagram{std::string(self->buffer_.data(), n), self->from_.address().to_string(),
                             self->from_.port()};
        // Copied because the next receive overwrites from_, while the reply may be sent later.
        auto to = self->from_;
        // A service may keep the reply function; the weak pointer stops that from keeping the
        // listener alive, and late replies are dropped.
        std::weak_ptr<UdpListener> weak = self;
        self->service_(datagram, [weak, to](std::string bytes) {
          auto listener = weak.lock();
          if (!listener) return;
          // async_send_to does not copy the bytes, so the completion handler holds them until the
          // send is done.
          auto data = std::make_shared<std::string>(std::move(bytes));
          asio::post(listener->socket_.get_executor(), [listener, data, to] {
            listener->socket_.async_send_to(asio::buffer(*data), to, [data](beast::error_code, size_t) {});
          });
        });
      }
      self->receive();
    });
  }

  uint16_t port() const override { return port_; }
  void close() override {
    beast::error_code ec;
    socket_.close(ec);
  }

 private:
  UdpService service_;
  udp::socket socket_;
  udp::endpoint from_;
  std::array<char, 65536> buffer_{};
  // Taken while the socket is open, so port() still answers after close().
  uint16_t port_ = 0;
};

}  // namespace

// The listener must be owned by a shared_ptr before accept() calls shared_from_this(). The pending
// accept then keeps it alive until close(), even if the caller drops the result.
std::shared_ptr<Listener> startTcpListener(asio::io_context& io, TcpService service) {
  auto listener = std::make_shared<TcpListener>(io, std::move(service));
  listener->accept();
  return listener;
}

std::shared_ptr<Listener> startUdpListener(asio::io_context& io, UdpService service) {
  auto listener = std::make_shared<UdpListener>(io, std::move(service));
  listener->receive();
  return listener;
}

}  // namespace devserver::detail
