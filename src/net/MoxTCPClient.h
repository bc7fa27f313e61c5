#pragma once
// The messenger protocol over one RZSocket. The session client carries a
// logged-in user's traffic under the session key (plain frames before login);
// the non-session client carries init and file requests, each frame under its
// own random key. The login manager is the delegate of both. Request
// operations of features end in the send operations here; each returns the
// request handle for the router's reply wait, or null when nothing was sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MoxFrameDecoder.h"
#include "net/MoxNetworkPacket.h"
#include "net/RZSocket.h"
#include "platform/foundation/Bytes.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxPacketRouter;
class MoxTCPClient;

class MoxNetworkClientDelegate {
 public:
  virtual ~MoxNetworkClientDelegate() = default;
  // The current session key, or nullopt when there is none.
  virtual std::optional<platform::Bytes> sessionKeyForTCPClient(MoxTCPClient& client) = 0;
  // One value once the current user's TCP login is complete (at once when it
  // is); fails when the session is not a user session.
  virtual rx::Signal<rx::Unit> onCurrentUserTCPLogin() = 0;
  virtual void tcpClientDidConnectToServer(MoxTCPClient& client, const std::string& address) = 0;
  virtual void tcpClientDidDisconnectWithError(MoxTCPClient& client, const platform::Error& error) = 0;
};

class MoxTCPClient : public RZSocketDelegate, public std::enable_shared_from_this<MoxTCPClient> {
 public:
  using RequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

  static std::shared_ptr<MoxTCPClient> create(std::weak_ptr<MoxPacketRouter> router, bool withSession);
  ~MoxTCPClient() override;

  bool withSession() const { return withSession_; }
  void setDelegate(std::weak_ptr<MoxNetworkClientDelegate> delegate) { delegate_ = std::move(delegate); }

  // "host:port"; anything without a colon is ignored (the caller's time-out
  // covers it). A connect error of the socket is reported to the delegate at
  // once, after this call returns.
  void connectToAddress(const std::string& address);
  // Drops the socket without telling the delegate; frames held for the login
  // are dropped with it.
  void disconnect();
  bool isConnected() const;
  // Counts connects; a reply wait belongs to the connection it started on.
  std::uint64_t connectionGeneration() const { return generation_; }
  std::optional<std::string> serverAddress() const;
  // TLS (with chain and host-name checks) for later connects.
  void setTLS(bool enabled) { tls_ = enabled; }

  RequestHandle sendPacketWithCommand(std::uint32_t command, std::shared_ptr<MoxProtobufObject> body);
  RequestHandle sendEmptyBodyPacketWithCommand(std::uint32_t command);
  RequestHandle sendPacketWithoutEncryptWithCommand(std::uint32_t command,
                                                    std::shared_ptr<MoxProtobufObject> body);
  RequestHandle sendPacketWithNonSessionEncryptWithCommand(std::uint32_t command,
                                                           std::shared_ptr<MoxProtobufObject> body);
  RequestHandle sendPacket(const std::shared_ptr<MoxTCPPacket>& packet, bool needEncrypt = true);
  RequestHandle sendNonSessionEncryptPacket(const std::shared_ptr<MoxTCPPacket>& packet);
  void sendData(const platform::Bytes& frame);

  // Frames held until the current user's login.
  std::size_t heldFrameCount() const { return held_; }
  RZSocket* socket() const { return socket_.get(); }

  // RZSocketDelegate
  void socketDidConnect(RZSocket& socket) override;
  void socketDidDisconnect(RZSocket& socket, const platform::Error& error) override;
  void socketDidReceiveData(RZSocket& socket, const platform::Bytes& data) override;

 private:
  MoxTCPClient(std::weak_ptr<MoxPacketRouter> router, bool withSession);
  RequestHandle write(const std::shared_ptr<MoxTCPPacket>& packet, platform::Bytes frame);
  void dropHeldFrames();
  void announceDrop();
  // A connection that ended (remote close, an over-long frame, a refused
  // write): stops the socket, fails the waits on it, tells the delegate.
  void connectionDidEnd(const platform::Error& error);

  bool withSession_;
  bool tls_ = false;
  std::weak_ptr<MoxPacketRouter> router_;
  std::weak_ptr<MoxNetworkClientDelegate> delegate_;
  std::shared_ptr<RZSocket> socket_;
  MoxFrameDecoder decoder_;
  std::unique_ptr<rx::Lifetime> heldLifetime_;
  std::size_t held_ = 0;
  std::uint64_t generation_ = 0;
  bool dropped_ = false;  // the current connection's end was announced
  std::shared_ptr<bool> alive_;
};

}  // namespace tolvan
