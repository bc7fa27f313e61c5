#pragma once
// A TCP connection in the manner of the phone's CFNetwork stream pair, over
// Boost.Asio: open, then events on the main loop (open completed, bytes
// available, space available, error, end), non-blocking read and write,
// keep-alive and no-delay, optional TLS with chain and host-name checks, and
// the peer's address. Every event is delivered on the main loop; nothing is
// delivered after close().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

namespace platform {
class Timer;
}

namespace platform::net {

class TCPStream : public std::enable_shared_from_this<TCPStream> {
 public:
  enum class Event { OpenCompleted, HasBytesAvailable, HasSpaceAvailable, ErrorOccurred, EndEncountered };
  enum class Status { NotOpen, Opening, Open, AtEnd, Closed, Error };
  using EventHandler = std::function<void(Event)>;

  // Bytes accepted by write() and not yet on the wire, at most.
  static constexpr size_t kWriteCapacity = 64 * 1024;

  // Main loop only. `host` goes through hostMap().
  static std::shared_ptr<TCPStream> create(std::string host, uint16_t port);
  ~TCPStream();

  void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
  // TLS with verification of the chain (TrustSettings) and of `peerName`
  // (the host when empty). Set before open().
  void setTLS(bool enabled, std::string peerName = {});
  // Applied when the connection opens (and at once when already open).
  void setKeepAlive(bool on);
  void setNoDelay(bool on);
  // How long open() may take (resolve, connect and TLS handshake) on the
  // platform clock; past it the stream fails with the URL time-out error
  // (kURLErrorTimedOut). Zero, the default, waits for the system. Set before open().
  void setOpenTimeout(Duration timeout) { openTimeout_ = timeout; }

  void open();
  // Closes without further events.
  void close();

  Status status() const { return status_; }
  const std::optional<Error>& error() const { return error_; }
  const std::string& host() const { return host_; }
  uint16_t port() const { return port_; }
  bool isTLS() const { return tls_; }

  bool hasBytesAvailable() const { return !inbound_.empty(); }
  // Up to `max` received bytes, removed from the stream; -1 when not open.
  long read(uint8_t* buffer, size_t max);
  Bytes read(size_t max);
  bool hasSpaceAvailable() const { return status_ == Status::Open && outstanding_ < kWriteCapacity; }
  // Queues up to `length` bytes; returns how many were taken (0 when full),
  // -1 when the stream is not open.
  long write(const uint8_t* data, size_t length);

  // The peer's numeric address and port once open.
  std::optional<std::string> peerAddress() const { return peerAddress_; }
  std::optional<uint16_t> peerPort() const { return peerPort_; }

 private:
  struct Io;
  TCPStream(std::string host, uint16_t port);
  void emit(Event event);
  void fail(const Error& error);
  void onOpened(std::string address, uint16_t port);
  void onData(Bytes bytes);
  void onWritten(size_t n);
  void onEnd();

  std::string host_;
  uint16_t port_;
  bool tls_ = false;
  std::string peerName_;
  bool keepAlive_ = false;
  bool noDelay_ = false;
  Duration openTimeout_ = Duration::zero();
  std::shared_ptr<Timer> openTimer_;
  Status status_ = Status::NotOpen;
  std::optional<Error> error_;
  EventHandler handler_;
  Bytes inbound_;
  size_t inboundOffset_ = 0;
  size_t outstanding_ = 0;
  std::optional<std::string> peerAddress_;
  std::optional<uint16_t> peerPort_;
  std::shared_ptr<Io> io_;
};

}  // namespace platform::net
