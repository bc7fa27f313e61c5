#pragma once
// The datagram side of the messenger: one UDP socket, one datagram per
// request to the server "host:port", every datagram from that server handed
// to the router. Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/MoxNetworkLogGate.h"
#include "net/MoxUDPPacket.h"
#include "platform/foundation/Clock.h"

namespace platform::net {
class UDPSocket;
}

namespace tolvan {

class MoxPacketRouter;
class MoxDataUpdateFileInfo;

class MoxUDPClient : public std::enable_shared_from_this<MoxUDPClient> {
 public:
  using RequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

  static std::shared_ptr<MoxUDPClient> create(std::weak_ptr<MoxPacketRouter> router);
  ~MoxUDPClient();

  // "host:port[:...]": sets address and port. Texts without a colon, and
  // ports that are not numbers in 0...65535, change nothing.
  void resetServerAddress(const std::string& address);
  const std::string& serverAddress() const { return serverAddress_; }
  std::uint16_t serverPort() const { return serverPort_; }

  void bindSocket();
  void unbindSocket();
  std::uint16_t localPort() const;

  void sendData(const platform::Bytes& datagram, platform::Duration timeout = std::chrono::seconds(5),
                long tag = 0);
  // Null when the packet has no key (nothing is sent).
  RequestHandle sendPacket(const std::shared_ptr<MoxUDPPacket>& packet);
  RequestHandle sendPacketWithCommand(std::shared_ptr<MoxProtobufObject> body, std::uint32_t command);
  RequestHandle requestInitInfoWithRequestID(std::uint64_t requestID, std::uint32_t fileVersion);
  RequestHandle requestUpdateFile(const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files);

  // Each send's host-name resolution becomes a DNS-resolve log ("host:port"),
  // offered here; slow ones reach the login manager's network-log queue.
  MoxNetworkLogGate& networkLogGate() { return networkLogGate_; }

 private:
  explicit MoxUDPClient(std::weak_ptr<MoxPacketRouter> router);

  std::weak_ptr<MoxPacketRouter> router_;
  std::shared_ptr<platform::net::UDPSocket> socket_;
  std::string serverAddress_;
  std::uint16_t serverPort_ = 0;
  // The numeric address the server's name resolved to, for the sender check.
  std::string resolvedAddress_;
  MoxNetworkLogGate networkLogGate_;
};

}  // namespace tolvan
