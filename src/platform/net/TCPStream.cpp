#include "platform/net/TCPStream.h"

#include <array>
#include <deque>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/NetIo.h"

namespace platform::net {

using namespace detail;
using tcp = asio::ip::tcp;

// The part that lives on the I/O thread. It reports to the stream through a
// weak pointer on the main loop, so a closed or released stream hears nothing.
struct TCPStream::Io : std::enable_shared_from_this<TCPStream::Io> {
  explicit Io(std::weak_ptr<TCPStream> owner)
      : owner(std::move(owner)), resolver(ioContext()), socket(ioContext()) {}

  std::weak_ptr<TCPStream> owner;
  tcp::resolver resolver;
  tcp::socket socket;
  std::shared_ptr<asio::ssl::context> tlsContext;
  std::unique_ptr<asio::ssl::stream<tcp::socket&>> tls;
  std::array<uint8_t, 16384> buffer{};
  std::deque<Bytes> queue;
  bool writing = false;
  bool closed = false;

  template <class F>
  void toMain(F f) {
    dispatchMain([weak = owner, f = std::move(f)]() mutable {
      if (auto stream = weak.lock()) {
        if (stream->status_ != Status::Closed) f(*stream);
      }
    });
  }

  void failMain(const boost::system::error_code& ec, const std::string& what) {
    if (closed) return;
    closed = true;
    Error error = socketError(ec, what);
    toMain([error](TCPStream& s) { s.fail(error); });
  }

  void open(std::string host, uint16_t port, bool useTls, std::string peerName, bool keepAlive,
            bool noDelay) {
    HostTarget target = mappedTarget(host, port, Transport::Tcp);
    auto self = shared_from_this();
    resolver.async_resolve(target.host, std::to_string(target.port),
                           [self, useTls, peerName, keepAlive, noDelay](const boost::system::error_code& ec,
                                                                        tcp::resolver::results_type results) {
                             if (ec) return self->failMain(ec, "resolve");
                             asio::async_connect(
                                 self->socket, results,
                                 [self, useTls, peerName, keepAlive, noDelay](
                                     const boost::system::error_code& ec, const tcp::endpoint& peer) {
                                   if (ec) return self->failMain(ec, "connect");
                                   self->connected(peer, useTls, peerName, keepAlive, noDelay);
                                 });
                           });
  }

  void connected(const tcp::endpoint& peer, bool useTls, const std::string& peerName, bool keepAlive,
                 bool noDelay) {
    boost::system::error_code ignored;
    socket.set_option(asio::socket_base::keep_alive(keepAlive), ignored);
    socket.set_option(tcp::no_delay(noDelay), ignored);
    std::string address = peer.address().to_string();
    uint16_t port = peer.port();
    if (!useTls) {
      opened(address, port);
      return;
    }
    tlsContext = makeClientTlsContext();
    tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(socket, *tlsContext);
    if (!prepareTls(tls->native_handle(), peerName)) {
      return failMain(asio::error::invalid_argument, "tls");
    }
    auto self = shared_from_this();
    tls->async_handshake(asio::ssl::stream_base::client,
                         [self, address, port](const boost::system::error_code& ec) {
                           if (ec) return self->failMain(ec, "tls handshake");
                           self->opened(address, port);
                         });
  }

  void opened(const std::string& address, uint16_t port) {
    toMain([address, port](TCPStream& s) { s.onOpened(address, port); });
    read();
  }

  void read() {
    auto self = shared_from_this();
    auto done = [self](const boost::system::error_code& ec, size_t n) {
      if (self->closed) return;
      if (n > 0) {
        Bytes bytes(self->buffer.begin(), self->buffer.begin() + static_cast<long>(n));
        self->toMain([bytes = std::move(bytes)](TCPStream& s) mutable { s.onData(std::move(bytes)); });
      }
      if (ec == asio::error::eof || ec == asio::ssl::error::stream_truncated) {
        self->closed = true;
        self->toMain([](TCPStream& s) { s.onEnd(); });
        return;
      }
      if (ec) return self->failMain(ec, "read");
      self->read();
    };
    if (tls) {
      tls->async_read_some(asio::buffer(buffer), done);
    } else {
      socket.async_read_some(asio::buffer(buffer), done);
    }
  }

  void write(Bytes bytes) {
    if (closed) return;
    queue.push_back(std::move(bytes));
    if (!writing) writeNext();
  }

  void writeNext() {
    if (queue.empty() || closed) {
      writing = false;
      return;
    }
    writing = true;
    auto self = shared_from_this();
    auto done = [self](const boost::system::error_code& ec, size_t n) {
      if (ec) return self->failMain(ec, "write");
      self->queue.pop_front();
      self->toMain([n](TCPStream& s) { s.onWritten(n); });
      self->writeNext();
    };
    if (tls) {
      asio::async_write(*tls, asio::buffer(queue.front()), done);
    } else {
      asio::async_write(socket, asio::buffer(queue.front()), done);
    }
  }

  void setOptions(bool keepAlive, bool noDelay) {
    boost::system::error_code ignored;
    if (!socket.is_open()) return;
    socket.set_option(asio::socket_base::keep_alive(keepAlive), ignored);
    socket.set_option(tcp::no_delay(noDelay), ignored);
  }

  void close() {
    closed = true;
    boost::system::error_code ignored;
    resolver.cancel();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
};

std::shared_ptr<TCPStream> TCPStream::create(std::string host, uint16_t port) {
  return std::shared_ptr<TCPStream>(new TCPStream(std::move(host), port));
}

TCPStream::TCPStream(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {}

TCPStream::~TCPStream() {
  if (openTimer_) openTimer_->invalidate();
  if (io_) {
    auto io = io_;
    asio::post(ioContext(), [io] { io->close(); });
  }
}

void TCPStream::setTLS(bool enabled, std::string peerName) {
  tls_ = enabled;
  peerName_ = std::move(peerName);
}

void TCPStream::setKeepAlive(bool on) {
  keepAlive_ = on;
  if (io_ && status_ == Status::Open) {
    asio::post(ioContext(), [io = io_, k = keepAlive_, n = noDelay_] { io->setOptions(k, n); });
  }
}

void TCPStream::setNoDelay(bool on) {
  noDelay_ = on;
  if (io_ && status_ == Status::Open) {
    asio::post(ioContext(), [io = io_, k = keepAlive_, n = noDelay_] { io->setOptions(k, n); });
  }
}

void TCPStream::open() {
  TOLVAN_ASSERT_MAIN();
  if (status_ != Status::NotOpen) return;
  status_ = Status::Opening;
  io_ = std::make_shared<Io>(platform::weakSelf(this));
  asio::post(ioContext(),
             [io = io_, host = host_, port = port_, tls = tls_, peer = peerName_.empty() ? host_ : peerName_,
              k = keepAlive_, n = noDelay_] { io->open(host, port, tls, peer, k, n); });
  if (openTimeout_ > Duration::zero()) {
    std::weak_ptr<TCPStream> weak = platform::weakSelf(this);
    openTimer_ = Timer::scheduled(openTimeout_, false, [weak](Timer&) {
      auto self = weak.lock();
      if (!self || self->status_ != Status::Opening) return;
      // The attempt is abandoned: the I/O side hears no more of it.
      if (self->io_) {
        auto io = std::move(self->io_);
        asio::post(ioContext(), [io] { io->close(); });
      }
      self->fail(Error(kURLErrorDomain, kURLErrorTimedOut,
                       nlohmann::json{{kLocalizedDescriptionKey, "connect: timed out"}}));
    });
  }
}

void TCPStream::close() {
  TOLVAN_ASSERT_MAIN();
  if (status_ == Status::Closed) return;
  status_ = Status::Closed;
  handler_ = nullptr;
  if (openTimer_) openTimer_->invalidate();
  if (io_) {
    auto io = std::move(io_);
    asio::post(ioContext(), [io] { io->close(); });
  }
}

long TCPStream::read(uint8_t* buffer, size_t max) {
  if (status_ == Status::NotOpen || status_ == Status::Closed) return -1;
  size_t available = inbound_.size() - inboundOffset_;
  size_t n = std::min(max, available);
  std::copy_n(inbound_.begin() + static_cast<long>(inboundOffset_), n, buffer);
  inboundOffset_ += n;
  if (inboundOffset_ == inbound_.size()) {
    inbound_.clear();
    inboundOffset_ = 0;
  }
  return static_cast<long>(n);
}

Bytes TCPStream::read(size_t max) {
  Bytes out(std::min(max, inbound_.size() - inboundOffset_));
  long n = read(out.data(), out.size());
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

long TCPStream::write(const uint8_t* data, size_t length) {
  TOLVAN_ASSERT_MAIN();
  if (status_ != Status::Open) return -1;
  size_t n = std::min(length, kWriteCapacity - outstanding_);
  if (n == 0) return 0;
  outstanding_ += n;
  asio::post(ioContext(),
             [io = io_, bytes = Bytes(data, data + n)]() mutable { io->write(std::move(bytes)); });
  return static_cast<long>(n);
}

void TCPStream::emit(Event event) {
  if (status_ == Status::Closed) return;
  // Copy: the handler may replace itself or close the stream.
  auto handler = handler_;
  if (handler) handler(event);
}

void TCPStream::fail(const Error& error) {
  if (status_ == Status::Error || status_ == Status::Closed) return;
  status_ = Status::Error;
  error_ = error;
  if (openTimer_) openTimer_->invalidate();
  emit(Event::ErrorOccurred);
}

void TCPStream::onOpened(std::string address, uint16_t port) {
  if (status_ != Status::Opening) return;
  status_ = Status::Open;
  if (openTimer_) openTimer_->invalidate();
  peerAddress_ = std::move(address);
  peerPort_ = port;
  auto self = shared_from_this();
  emit(Event::OpenCompleted);
  if (status_ == Status::Open) emit(Event::HasSpaceAvailable);
}

void TCPStream::onData(Bytes bytes) {
  inbound_.insert(inbound_.end(), bytes.begin(), bytes.end());
  auto self = shared_from_this();
  emit(Event::HasBytesAvailable);
}

void TCPStream::onWritten(size_t n) {
  outstanding_ -= std::min(n, outstanding_);
  auto self = shared_from_this();
  if (status_ == Status::Open) emit(Event::HasSpaceAvailable);
}

void TCPStream::onEnd() {
  if (status_ != Status::Open) return;
  status_ = Status::AtEnd;
  auto self = shared_from_this();
  emit(Event::EndEncountered);
}

}  // namespace platform::net
