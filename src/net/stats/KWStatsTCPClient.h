#pragma once
// The statistics server connection: a new TCP stream per connection attempt,
// frames cut from the received bytes, and the two report requests. Main loop
// only. A frame longer than kKWStatsMaxFrameLength closes the connection.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/stats/KWStatsFrame.h"
#include "net/stats/KWStatsNetworkPacket.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace platform::net {
class TCPStream;
}

namespace tolvan {

class MoxProtobufObject;

inline constexpr const char* kKWStatsConnectionErrorDomain = "com.tolvan.quorvalen.stats.tcp";
enum KWStatsConnectionError : int64_t {
  kKWStatsFrameTooLong = 1,
  kKWStatsConnectionClosed = 2,
  // No server address configured: nothing can connect.
  kKWStatsNoServerAddress = 3,
};

// How long a connection may take to open before it fails with the URL
// time-out error (platform clock).
inline constexpr platform::Duration kKWStatsConnectTimeout = std::chrono::seconds(20);

// What the reports carry about the app and the user.
struct KWStatsContext {
  std::function<uint64_t()> currentUserID;
  std::function<std::string()> deviceToken;
  std::function<std::string()> userAgent;
};

class KWStatsTCPClient : public std::enable_shared_from_this<KWStatsTCPClient> {
 public:
  enum Status : int32_t { Disconnected = 0, Connected = 1, Connecting = 2 };

  KWStatsTCPClient(std::string address, KWStatsContext context);
  ~KWStatsTCPClient();  // completes the three subjects

  // Starts a connection unless the address is empty or one is open or opening.
  void checkConnection();
  void disconnect();
  void sendData(const platform::Bytes& data);
  KWStatsNetworkResult sendPacket(const KWStatsNetworkPacket& packet);
  KWStatsNetworkResult sendPacketWithCmd(uint32_t command, std::shared_ptr<MoxProtobufObject> body);
  // Command 256 (status 1 play, 2 pause, 3 stop) and 257.
  KWStatsNetworkResult requestVideoPlayerStatusUpdate(uint32_t status, const std::string& videoURL);
  KWStatsNetworkResult requestVideoPlayerError(const std::optional<std::string>& errorText,
                                               const std::string& videoURL);

  Status status() const { return status_; }
  const std::string& address() const { return address_; }
  const KWStatsContext& context() const { return context_; }
  // Received bytes not yet cut into a frame.
  size_t bufferedBytes() const { return reader_.buffered(); }
  rx::Signal<platform::Bytes> didReceiveData() const { return didReceiveData_.signal(); }
  rx::Signal<rx::Unit> didConnect() const { return didConnect_.signal(); }
  rx::Signal<platform::Error> didDisconnect() const { return didDisconnect_.signal(); }

 private:
  void onEvent(const platform::net::TCPStream* stream, int event);
  void readAvailable();
  void flush();
  void lost(const platform::Error& error);

  std::string address_;
  KWStatsContext context_;
  std::shared_ptr<platform::net::TCPStream> socket_;
  KWStatsFrameReader reader_;
  platform::Bytes outbound_;
  Status status_ = Disconnected;
  rx::Subject<platform::Bytes> didReceiveData_;
  rx::Subject<rx::Unit> didConnect_;
  rx::Subject<platform::Error> didDisconnect_;
};

}  // namespace tolvan
