#pragma once
// The client side of a messenger TCP connection: connect to "host:port",
// queue bytes and write them in pieces of at most 512 bytes each time the
// stream has space, read in 512-byte chunks, keep-alive and no-delay on, and
// report connect, data and disconnect to one delegate. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace platform::net {
class TCPStream;
}

namespace tolvan {

inline constexpr const char* kRZSocketErrorDomain = "com.tolvan.rzfoundation.rzsocket";
inline constexpr const char* kRZSocketStreamErrorKey = "RZSocketStreamErrorKey";
enum RZSocketErrorCode : std::int64_t {
  kRZSocketAlreadyConnecting = 1,
  kRZSocketBadAddress = 2,
  kRZSocketTLSSettings = 3,
  kRZSocketNotConnected = 4,
  kRZSocketReadFailed = 5,
  kRZSocketWriteFailed = 6,
  kRZSocketEnd = 7,
  kRZSocketStreamError = 8,
  kRZSocketTrustRefused = 9,
};

class RZSocket;

class RZSocketDelegate {
 public:
  virtual ~RZSocketDelegate() = default;
  virtual void socketDidConnect(RZSocket& socket) = 0;
  virtual void socketDidDisconnect(RZSocket& socket, const platform::Error& error) = 0;
  virtual void socketDidReceiveData(RZSocket& socket, const platform::Bytes& data) = 0;
};

class RZSocket : public std::enable_shared_from_this<RZSocket> {
 public:
  static constexpr std::size_t kChunkLength = 512;
  enum State { kNotConnected = 0, kConnecting = 1, kConnected = 2 };

  explicit RZSocket(std::weak_ptr<RZSocketDelegate> delegate);
  ~RZSocket();
  RZSocket(const RZSocket&) = delete;
  RZSocket& operator=(const RZSocket&) = delete;

  // Starts connecting; errors 1 (already connecting or connected), 2 (not
  // exactly "host:port"). Nothing is started on error.
  std::optional<platform::Error> connectToHost(const std::string& address);
  // Queues the bytes; error 4 when neither connecting nor connected.
  std::optional<platform::Error> send(const platform::Bytes& bytes);
  // Closes without telling the delegate.
  void stop();

  State state() const;
  const std::string& address() const { return address_; }
  std::optional<std::string> connectedIP() const;
  std::optional<std::string> connectedPort() const;

  // TLS on the connection, with the chain and host name verified (the
  // messenger's own clients connect in plain TCP).
  void setTLS(bool enabled) { tls_ = enabled; }
  bool isTLS() const { return tls_; }

  // Bytes handed to the stream by each write, for tests of the 512-byte pacing.
  using WriteObserver = void (*)(void* context, std::size_t length);
  void setWriteObserver(WriteObserver observer, void* context) {
    writeObserver_ = observer;
    writeContext_ = context;
  }

 private:
  void onEvent(int event);
  void processQueue();
  void readAvailable();
  void disconnect(platform::Error error);

  std::weak_ptr<RZSocketDelegate> delegate_;
  std::string address_;
  std::shared_ptr<platform::net::TCPStream> stream_;
  platform::Bytes queue_;
  std::size_t queueOffset_ = 0;
  bool opened_ = false;
  bool hasSpace_ = false;
  bool tls_ = false;
  WriteObserver writeObserver_ = nullptr;
  void* writeContext_ = nullptr;
};

}  // namespace tolvan
