#include "platform/net/UDPSocket.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/NetIo.h"

namespace platform::net {

using namespace detail;
using udp = asio::ip::udp;

namespace {

Error udpError(int64_t code, const std::string& text) {
  return Error(kUDPSocketErrorDomain, code, nlohmann::json{{kLocalizedDescriptionKey, text}});
}

}  // namespace

struct UDPSocket::PendingSend {
  long tag = 0;
  ScheduledTask deadline;
  WallTime resolveStart;
};

struct UDPSocket::Io : std::enable_shared_from_this<UDPSocket::Io> {
  explicit Io(std::weak_ptr<UDPSocket> owner)
      : owner(std::move(owner)), socket(ioContext()), resolver(ioContext()) {}

  std::weak_ptr<UDPSocket> owner;
  udp::socket socket;
  udp::resolver resolver;
  udp::endpoint from;
  std::array<uint8_t, 65536> buffer{};
  bool closed = false;

  template <class F>
  void toMain(F f) {
    dispatchMain([weak = owner, f = std::move(f)]() mutable {
      if (auto s = weak.lock()) {
        if (!s->closed_) f(*s);
      }
    });
  }

  void receive() {
    auto self = shared_from_this();
    socket.async_receive_from(
        asio::buffer(buffer), from, [self](const boost::system::error_code& ec, size_t n) {
          if (self->closed || ec == asio::error::operation_aborted) return;
          if (!ec) {
            Datagram d{Bytes(self->buffer.begin(), self->buffer.begin() + static_cast<long>(n)),
                       self->from.address().to_string(), self->from.port()};
            self->toMain([d = std::move(d)](UDPSocket& s) mutable { s.deliver(std::move(d)); });
          }
          self->receive();
        });
  }

  void send(uint64_t id, Bytes bytes, std::string host, uint16_t port) {
    HostTarget target = mappedTarget(host, port, Transport::Udp);
    auto self = shared_from_this();
    const auto started = std::chrono::steady_clock::now();
    resolver.async_resolve(
        udp::v4(), target.host, std::to_string(target.port),
        [self, id, started, bytes = std::move(bytes)](const boost::system::error_code& ec,
                                                      udp::resolver::results_type results) mutable {
          // Real time the resolution took; the main loop adds it to its start.
          Duration resolved = std::chrono::steady_clock::now() - started;
          if (ec || results.empty()) {
            Error error = socketError(ec ? ec : asio::error::host_not_found, "resolve");
            self->toMain([id, error, resolved](UDPSocket& s) {
              SendReport r;
              r.error = error;
              s.reportSend(id, r, resolved);
            });
            return;
          }
          udp::endpoint to = *results.begin();
          auto data = std::make_shared<Bytes>(std::move(bytes));
          self->socket.async_send_to(
              asio::buffer(*data), to,
              [self, id, data, to, resolved](const boost::system::error_code& ec, size_t) {
                SendReport r;
                r.address = to.address().to_string();
                r.port = to.port();
                if (ec) r.error = socketError(ec, "send");
                self->toMain([id, r, resolved](UDPSocket& s) { s.reportSend(id, r, resolved); });
              });
        });
  }

  void close() {
    closed = true;
    boost::system::error_code ignored;
    resolver.cancel();
    socket.close(ignored);
  }
};

std::shared_ptr<UDPSocket> UDPSocket::create() {
  auto s = std::shared_ptr<UDPSocket>(new UDPSocket());
  s->io_ = std::make_shared<Io>(s);
  return s;
}

UDPSocket::UDPSocket() : pending_(std::make_shared<std::map<uint64_t, std::shared_ptr<PendingSend>>>()) {}

UDPSocket::~UDPSocket() {
  if (io_) asio::post(ioContext(), [io = io_] { io->close(); });
}

std::optional<Error> UDPSocket::bind(uint16_t port, bool loopbackOnly) {
  TOLVAN_ASSERT_MAIN();
  if (closed_) return udpError(kUDPSocketClosedError, "Socket closed");
  if (localPort_ != 0) return udpError(kUDPSocketBadConfigError, "Cannot bind a socket more than once.");
  boost::system::error_code ec;
  // Nothing runs on the socket before it is bound, so this is safe off the I/O thread.
  io_->socket.open(udp::v4(), ec);
  if (!ec) {
    io_->socket.bind(
        udp::endpoint(loopbackOnly ? asio::ip::address_v4::loopback() : asio::ip::address_v4::any(), port),
        ec);
  }
  if (ec) return udpError(kUDPSocketBadConfigError, "bind: " + ec.message());
  localPort_ = io_->socket.local_endpoint(ec).port();
  return std::nullopt;
}

std::optional<Error> UDPSocket::beginReceiving() {
  TOLVAN_ASSERT_MAIN();
  if (closed_) return udpError(kUDPSocketClosedError, "Socket closed");
  if (localPort_ == 0)
    return udpError(kUDPSocketBadConfigError, "Must bind socket before you can receive data.");
  if (receiving_) return std::nullopt;
  receiving_ = true;
  asio::post(ioContext(), [io = io_] { io->receive(); });
  return std::nullopt;
}

void UDPSocket::send(Bytes bytes, const std::string& host, uint16_t port, Duration timeout, long tag) {
  TOLVAN_ASSERT_MAIN();
  uint64_t id = nextSend_++;
  auto pending = std::make_shared<PendingSend>();
  pending->tag = tag;
  pending->resolveStart = clock().now();
  if (closed_) {
    SendReport r;
    r.tag = tag;
    r.error = udpError(kUDPSocketClosedError, "Socket closed");
    r.resolveStart = r.resolveEnd = pending->resolveStart;
    dispatchMain([weak = platform::weakSelf(this), r] {
      if (auto s = weak.lock(); s && s->sendHandler_) s->sendHandler_(r);
    });
    return;
  }
  if (localPort_ == 0) {
    // Sending binds to any free port first, as the socket package does.
    if (auto error = bind(0)) {
      (*pending_)[id] = pending;
      SendReport r;
      r.error = error;
      dispatchMain([weak = platform::weakSelf(this), id, r] {
        if (auto s = weak.lock()) s->reportSend(id, r);
      });
      return;
    }
  }
  if (timeout > Duration::zero()) {
    pending->deadline = ScheduledTask(timeout, [weak = platform::weakSelf(this), id] {
      if (auto s = weak.lock()) {
        SendReport r;
        r.error = udpError(kUDPSocketSendTimeoutError, "Send operation timed out");
        s->reportSend(id, r);
      }
    });
  }
  (*pending_)[id] = pending;
  asio::post(ioContext(), [io = io_, id, bytes = std::move(bytes), host, port]() mutable {
    io->send(id, std::move(bytes), std::move(host), port);
  });
}

void UDPSocket::reportSend(uint64_t sendId, SendReport report, Duration resolveTime) {
  auto it = pending_->find(sendId);
  if (it == pending_->end()) return;  // timed out or already reported
  auto pending = it->second;
  pending_->erase(it);
  pending->deadline.cancel();
  report.tag = pending->tag;
  report.resolveStart = pending->resolveStart;
  report.resolveEnd = pending->resolveStart + std::chrono::duration_cast<WallTime::duration>(resolveTime);
  auto handler = sendHandler_;
  if (handler) handler(report);
}

void UDPSocket::deliver(Datagram datagram) {
  if (filter_ && !filter_(datagram.fromAddress, datagram.fromPort)) return;
  auto handler = receiveHandler_;
  if (handler) handler(datagram);
}

void UDPSocket::close() {
  TOLVAN_ASSERT_MAIN();
  if (closed_) return;
  closed_ = true;
  receiveHandler_ = nullptr;
  // Sends still under way are answered now, each once.
  auto pending = std::move(*pending_);
  pending_->clear();
  auto handler = sendHandler_;
  for (auto& [id, p] : pending) {
    p->deadline.cancel();
    SendReport r;
    r.tag = p->tag;
    r.error = udpError(kUDPSocketClosedError, "Socket closed");
    r.resolveStart = r.resolveEnd = p->resolveStart;
    if (handler) handler(r);
  }
  asio::post(ioContext(), [io = io_] { io->close(); });
}

}  // namespace platform::net
