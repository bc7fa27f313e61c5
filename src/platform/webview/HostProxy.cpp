/*
 * Accepts CONNECT requests on a loopback port and relays raw bytes between the client and a
 * permitted target. A Listener hands each accepted socket to a Session, which reads the request
 * head, asks HostProxy::targetFor where it leads, resolves and connects, and answers 200. Two
 * Pipes, one per direction, then share both sockets. The steps are chained asynchronous callbacks:
 * a Session or Pipe lives while a pending callback holds it, and releasing the last reference to a
 * socket closes it. targetFor looks up the current configuration on each call, so a changed table
 * affects new tunnels but not open ones.
 */
#include "platform/webview/HostProxy.h"

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HostMap.h"
#include "platform/net/NetIo.h"

namespace platform::webview {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Upper bound of a Session's head_ buffer. A head that fills it without a blank line ends the read
// with an error, and the connection is dropped without a reply.
constexpr size_t kMaxRequestHead = 8192;

// Copies one direction until either side closes, then closes both.
class Pipe : public std::enable_shared_from_this<Pipe> {
 public:
  Pipe(std::shared_ptr<tcp::socket> from, std::shared_ptr<tcp::socket> to)
      : from_(std::move(from)), to_(std::move(to)) {}
  void start() { read(); }

 private:
  // One buffer serves both the read and the write, so the next read starts after async_write has
  // sent all n bytes. Reading earlier would overwrite bytes still being sent; waiting also keeps a
  // fast sender from outrunning a slow receiver.
  void read() {
    auto self = shared_from_this();
    from_->async_read_some(asio::buffer(buffer_), [self](const boost::system::error_code& ec, size_t n) {
      if (ec) return self->close();
      asio::async_write(*self->to_, asio::buffer(self->buffer_.data(), n),
                        [self](const boost::system::error_code& wec, size_t) {
                          if (wec) return self->close();
                          self->read();
                        });
    });
  }
  // Closing both sockets makes the opposite Pipe's pending operation fail, so that Pipe ends too
  // and calls close() again, where the errors are ignored. End of stream also arrives as an error,
  // so one side finishing its sending ends both directions.
  void close() {
    boost::system::error_code ignored;
    from_->close(ignored);
    to_->close(ignored);
  }

  std::shared_ptr<tcp::socket> from_;
  std::shared_ptr<tcp::socket> to_;
  std::array<char, 16384> buffer_{};
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(tcp::socket socket) : client_(std::make_shared<tcp::socket>(std::move(socket))) {}

  void start() {
    auto self = shared_from_this();
    asio::async_read_until(*client_, head_, "\r\n\r\n", [self](const boost::system::error_code& ec, size_t) {
      if (ec) return;
      self->route();
    });
  }

 private:
  void route() {
    std::string head(asio::buffers_begin(head_.data()), asio::buffers_end(head_.data()));
    const auto lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    // "CONNECT host:port HTTP/1.1"
    if (line.rfind("CONNECT ", 0) != 0) return refuse();
    // The search starts at 8, the length of "CONNECT ". From "CONNECT News.tolvan.test:443
    // HTTP/1.1" the authority is "News.tolvan.test:443", and the host becomes "news.tolvan.test",
    // because targetFor compares names exactly.
    const auto authorityEnd = line.find(' ', 8);
    if (authorityEnd == std::string::npos) return refuse();
    const std::string authority = line.substr(8, authorityEnd - 8);
    const auto colon = authority.rfind(':');
    if (colon == std::string::npos || colon == 0) return refuse();
    std::string host = authority.substr(0, colon);
    for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int port = 0;
    for (char c : authority.substr(colon + 1)) {
      // Testing the range before multiplying bounds the value at 655359, so a long digit string
      // cannot overflow the int. "99999" passes the loop and is refused by the check after it, as
      // is an empty port, which stays 0.
      if (c < '0' || c > '9' || port > 65535) return refuse();
      port = port * 10 + (c - '0');
    }
    if (port <= 0 || port > 65535) return refuse();
    auto target = HostProxy::targetFor(host, static_cast<uint16_t>(port));
    if (!target) return refuse();
    // Whatever the client sent past the head belongs to the tunnel.
    head_.consume(head.find("\r\n\r\n") + 4);
    upstream_ = std::make_shared<tcp::socket>(client_->get_executor());
    auto self = shared_from_this();
    auto resolver = std::make_shared<tcp::resolver>(client_->get_executor());
    resolver->async_resolve(
        target->host, std::to_string(target->port),
        [self, resolver](const boost::system::error_code& rec, tcp::resolver::results_type results) {
          // Nothing has been written to the client yet, so the 502 is still the first response it
          // sees. The same holds for a failed connect below.
          if (rec) return self->refuse("502 Bad Gateway");
          asio::async_connect(*self->upstream_, results,
                              [self](const boost::system::error_code& cec, const tcp::endpoint&) {
                                if (cec) return self->refuse("502 Bad Gateway");
                                self->established();
                              });
        });
  }

  void established() {
    auto self = shared_from_this();
    static const std::string ok = "HTTP/1.1 200 Connection Established\r\n\r\n";
    asio::async_write(*client_, asio::buffer(ok), [self](const boost::system::error_code& ec, size_t) {
      if (ec) return;
      // Bytes left in head_ arrived together with the request, such as the start of a TLS
      // handshake. They must reach the upstream before the Pipes start, or later client bytes
      // could overtake them. The shared string keeps them alive during the write.
      auto early = std::make_shared<std::string>(asio::buffers_begin(self->head_.data()),
                                                 asio::buffers_end(self->head_.data()));
      auto begin = [self] {
        std::make_shared<Pipe>(self->client_, self->upstream_)->start();
        std::make_shared<Pipe>(self->upstream_, self->client_)->start();
      };
      if (early->empty()) return begin();
      asio::async_write(*self->upstream_, asio::buffer(*early),
                        [early, begin](const boost::system::error_code& wec, size_t) {
                          if (!wec) begin();
                        });
    });
  }

  void refuse(const char* status = "403 Forbidden") {
    auto self = shared_from_this();
    // The write finishes after refuse() returns, so the handler shares ownership of the reply
    // text. The socket is closed in that handler because closing earlier could cut the reply
    // short.
    auto reply = std::make_shared<std::string>(std::string("HTTP/1.1 ") + status +
                                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    asio::async_write(*client_, asio::buffer(*reply),
                      [self, reply](const boost::system::error_code&, size_t) {
                        boost::system::error_code ignored;
                        self->client_->close(ignored);
                      });
  }

  std::shared_ptr<tcp::socket> client_;
  std::shared_ptr<tcp::socket> upstream_;
  asio::streambuf head_{kMaxRequestHead};
};

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener() : acceptor_(platform::net::detail::ioContext()) {
    boost::system::error_code ec;
    // Port 0 lets the system pick a free port, read back below. Each step runs if the one before
    // succeeded; a failure leaves port_ at 0, and accept() then does nothing.
    tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return;
    port_ = acceptor_.local_endpoint(ec).port();
  }
  uint16_t port() const { return port_; }

  // Waits for the next connection, bound to a weak self like every callback
  // the I/O thread runs later.
  void accept() {
    if (port_ == 0) return;
    acceptor_.async_accept(
        [weak = platform::weakSelf(this)](const boost::system::error_code& ec, tcp::socket socket) {
          auto me = weak.lock();
          if (!me) return;
          if (!ec) std::make_shared<Session>(std::move(socket))->start();
          if (me->acceptor_.is_open()) me->accept();
        });
  }

 private:
  tcp::acceptor acceptor_;
  uint16_t port_ = 0;
};

}  // namespace

namespace {

// A web service of the host table at exactly this address: pages the app
// builds on a service's own address (a forum thread's page on the forum's,
// the devserver's loopback address under tests and `make run`) load as the
// app's own requests to it do.
bool isWebServiceEndpoint(const Configuration& configuration, const std::string& host, uint16_t port) {
  for (auto env : {Environment::Live, Environment::Test}) {
    const nlohmann::json* table = configuration.find("hosts." + std::string(environmentName(env)));
    if (!table || !table->is_object()) continue;
    for (const auto& [name, entry] : table->items()) {
      auto endpoint = configuration.service(env, name);
      if (!endpoint || endpoint->host != host) continue;
      if (endpoint->scheme != "https" && endpoint->scheme != "http") continue;
      // A service without a positive port gets its scheme's default: an https entry with no port
      // matches 443 and not 8443.
      const int expected = endpoint->port && *endpoint->port > 0 ? *endpoint->port
                           : endpoint->scheme == "https"         ? 443
                                                                 : 80;
      if (expected == port) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<net::HostTarget> HostProxy::targetFor(const std::string& host, uint16_t port) {
  if (auto mapped = net::hostMap().lookup(host, port)) return mapped;
  auto configuration = Configuration::current();
  if (configuration && isWebServiceEndpoint(*configuration, host, port)) return net::HostTarget{host, port};
  const nlohmann::json* hosts = configuration ? configuration->find("web.engineHosts") : nullptr;
  if (!hosts || !hosts->is_object()) return std::nullopt;
  auto name = hosts->find(host);
  if (name == hosts->end() || !name->is_string()) return std::nullopt;
  for (auto env : {Environment::Live, Environment::Test}) {
    auto endpoint = configuration->service(env, name->get<std::string>());
    if (!endpoint || endpoint->host.empty()) continue;
    const int target = endpoint->port && *endpoint->port > 0 ? *endpoint->port : port;
    return net::HostTarget{endpoint->host, static_cast<uint16_t>(target)};
  }
  return std::nullopt;
}

uint16_t HostProxy::port() {
  // Lives for the process, like the I/O thread it runs on.
  static auto* listener = [] {
    // The shared_ptr is deliberately held through a pointer that is not deleted, so no destructor
    // runs on the Listener at exit while the I/O thread may still use it.
    auto* made = new std::shared_ptr<Listener>(std::make_shared<Listener>());
    (*made)->accept();
    return made;
  }();
  return (*listener)->port();
}

}  // namespace platform::webview
