#pragma once
// An asynchronous UDP socket in the manner of the phone's socket package:
// bind (port 0 for any free port), send datagrams to a host and port with a
// time-out and a tag, receive datagrams with an optional sender filter. The
// socket resolves host names itself (after hostMap()) and reports how long that
// took. Everything is reported on the main loop; nothing after close().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

namespace platform::net {

inline constexpr const char* kUDPSocketErrorDomain = "GCDAsyncUdpSocketErrorDomain";
enum UDPSocketErrorCode : int64_t {
  kUDPSocketBadConfigError = 1,
  kUDPSocketBadParamError = 2,
  kUDPSocketSendTimeoutError = 3,
  kUDPSocketClosedError = 4,
  kUDPSocketOtherError = 5,
};

class UDPSocket : public std::enable_shared_from_this<UDPSocket> {
 public:
  struct Datagram {
    Bytes bytes;
    std::string fromAddress;  // numeric
    uint16_t fromPort = 0;
  };
  struct SendReport {
    long tag = 0;
    std::optional<Error> error;  // none: sent
    // The host-name resolution of this send, on the platform clock.
    WallTime resolveStart;
    WallTime resolveEnd;
    std::string address;  // the numeric address sent to, when resolved
    uint16_t port = 0;
  };
  using ReceiveHandler = std::function<void(const Datagram&)>;
  using SendHandler = std::function<void(const SendReport&)>;
  // Returns false to drop a datagram from that sender.
  using ReceiveFilter = std::function<bool(const std::string& address, uint16_t port)>;

  static std::shared_ptr<UDPSocket> create();
  ~UDPSocket();

  void setReceiveHandler(ReceiveHandler handler) { receiveHandler_ = std::move(handler); }
  void setSendHandler(SendHandler handler) { sendHandler_ = std::move(handler); }
  void setReceiveFilter(ReceiveFilter filter) { filter_ = std::move(filter); }

  // Binds to 127.0.0.1-or-any `port` (0: any free port). IPv4.
  std::optional<Error> bind(uint16_t port = 0, bool loopbackOnly = false);
  uint16_t localPort() const { return localPort_; }
  std::optional<Error> beginReceiving();
  // One datagram to host:port; the send handler hears of it once, with its tag.
  void send(Bytes bytes, const std::string& host, uint16_t port, Duration timeout, long tag);
  void close();
  bool isClosed() const { return closed_; }

 private:
  struct Io;
  UDPSocket();
  void deliver(Datagram datagram);
  void reportSend(uint64_t sendId, SendReport report, Duration resolveTime = Duration::zero());

  std::shared_ptr<Io> io_;
  ReceiveHandler receiveHandler_;
  SendHandler sendHandler_;
  ReceiveFilter filter_;
  uint16_t localPort_ = 0;
  bool receiving_ = false;
  bool closed_ = false;
  uint64_t nextSend_ = 1;
  struct PendingSend;
  std::shared_ptr<std::map<uint64_t, std::shared_ptr<PendingSend>>> pending_;
};

}  // namespace platform::net
