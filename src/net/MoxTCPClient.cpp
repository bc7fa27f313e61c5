#include "net/MoxTCPClient.h"

#include <nlohmann/json.hpp>

#include "net/MoxLogDescription.h"
#include "net/MoxPacketRouter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataEmptyPacket.h"

namespace tolvan {

namespace {
constexpr const char* kMoxTCPClientClass = "MoxTCPClient";
}  // namespace

std::shared_ptr<MoxTCPClient> MoxTCPClient::create(std::weak_ptr<MoxPacketRouter> router, bool withSession) {
  return std::shared_ptr<MoxTCPClient>(new MoxTCPClient(std::move(router), withSession));
}

MoxTCPClient::MoxTCPClient(std::weak_ptr<MoxPacketRouter> router, bool withSession)
    : withSession_(withSession),
      router_(std::move(router)),
      heldLifetime_(std::make_unique<rx::Lifetime>()),
      alive_(std::make_shared<bool>(true)) {}

MoxTCPClient::~MoxTCPClient() {
  *alive_ = false;
  heldLifetime_.reset();
  socket_.reset();
}

void MoxTCPClient::connectToAddress(const std::string& address) {
  moxLog(kMoxTCPClientClass, this, "connectToAddress:", KWLogLevelInfo, "Address: %@", address);
  if (address.find(':') == std::string::npos) return;
  disconnect();
  ++generation_;
  dropped_ = false;
  socket_ = std::make_shared<RZSocket>(platform::weakSelf(this));
  socket_->setTLS(tls_);
  if (auto error = socket_->connectToHost(address)) {
    // Reported at once rather than left to the caller's connect time-out;
    // posted so the caller sees it after connectToAddress returns, as it
    // would a socket failure.
    std::weak_ptr<MoxTCPClient> weak = platform::weakSelf(this);
    RZSocket* failed = socket_.get();
    platform::RunLoop::main().post([weak, failed, error = *error] {
      auto self = weak.lock();
      if (!self || self->socket_.get() != failed) return;
      self->socket_.reset();
      if (auto d = self->delegate_.lock()) d->tcpClientDidDisconnectWithError(*self, error);
    });
  }
}

void MoxTCPClient::announceDrop() {
  // Posted: the waits' handlers may reconnect, which must not happen inside
  // the socket's own callback. The generation keeps a late notice from
  // failing the waits of a newer connection.
  platform::RunLoop::main().post([router = router_, self = this, generation = generation_] {
    if (auto r = router.lock()) r->tcpClientDidDrop(self, generation);
  });
}

void MoxTCPClient::disconnect() {
  dropHeldFrames();
  if (socket_) announceDrop();
  if (socket_) socket_->stop();
  socket_.reset();
  decoder_.reset();
}

bool MoxTCPClient::isConnected() const {
  return socket_ && socket_->state() == RZSocket::kConnected;
}

std::optional<std::string> MoxTCPClient::serverAddress() const {
  if (!socket_) return std::nullopt;
  return socket_->address();
}

MoxTCPClient::RequestHandle MoxTCPClient::sendPacketWithCommand(std::uint32_t command,
                                                                std::shared_ptr<MoxProtobufObject> body) {
  auto packet = MoxTCPPacket::requestPacketWithCommand(command);
  packet->setBody(std::move(body));
  return sendPacket(packet, true);
}

MoxTCPClient::RequestHandle MoxTCPClient::sendEmptyBodyPacketWithCommand(std::uint32_t command) {
  return sendPacketWithCommand(command, std::make_shared<MoxDataEmptyPacket>());
}

MoxTCPClient::RequestHandle MoxTCPClient::sendPacketWithoutEncryptWithCommand(
    std::uint32_t command, std::shared_ptr<MoxProtobufObject> body) {
  auto packet = MoxTCPPacket::requestPacketWithCommand(command);
  packet->setBody(std::move(body));
  return sendPacket(packet, false);
}

MoxTCPClient::RequestHandle MoxTCPClient::sendPacketWithNonSessionEncryptWithCommand(
    std::uint32_t command, std::shared_ptr<MoxProtobufObject> body) {
  auto packet = MoxTCPPacket::requestPacketWithCommand(command);
  packet->setBody(std::move(body));
  return sendNonSessionEncryptPacket(packet);
}

MoxTCPClient::RequestHandle MoxTCPClient::sendPacket(const std::shared_ptr<MoxTCPPacket>& packet,
                                                     bool needEncrypt) {
  if (!packet) return nullptr;
  if (KWLog::hasSink()) {
    moxLog(kMoxTCPClientClass, this, "sendPacket:needEncrypt:", KWLogLevelInfo,
           "Sending TCP packet [%@] :\nheader: {\n%@}\nbody: {\n%@}\n", moxLogClassName(packet->body().get()),
           moxLogDescription(packet->header().get()), moxLogDescription(packet->body().get()));
  }
  std::optional<platform::Bytes> key;
  if (needEncrypt) {
    auto delegate = delegate_.lock();
    if (delegate) key = delegate->sessionKeyForTCPClient(*this);
    if (!key) {
      moxLog(kMoxTCPClientClass, this, "sendPacket:needEncrypt:", KWLogLevelError, "No session key");
      return nullptr;
    }
  }
  platform::Bytes frame = packet->convertToDataWithKey(key);
  if (frame.empty()) return nullptr;
  return write(packet, std::move(frame));
}

MoxTCPClient::RequestHandle MoxTCPClient::sendNonSessionEncryptPacket(
    const std::shared_ptr<MoxTCPPacket>& packet) {
  if (!packet) return nullptr;
  return write(packet, packet->convertToDataWithNonSessionEncryption());
}

MoxTCPClient::RequestHandle MoxTCPClient::write(const std::shared_ptr<MoxTCPPacket>& packet,
                                                platform::Bytes frame) {
  if (packet->safeToQueueTillConnect()) {
    auto delegate = delegate_.lock();
    if (delegate) {
      ++held_;
      std::weak_ptr<MoxTCPClient> weak = platform::weakSelf(this);
      auto once = std::make_shared<bool>(false);
      auto release = [weak, once, frame = std::move(frame)](bool send) {
        if (*once) return;
        *once = true;
        auto self = weak.lock();
        if (!self) return;
        --self->held_;
        if (send) self->sendData(frame);
      };
      delegate->onCurrentUserTCPLogin()
          .take(1)
          .takeUntil(*heldLifetime_)  // completes (and so releases) when the held frames are dropped
          .subscribe([release](const rx::Unit&) { release(true); },
                     [release](const platform::Error&) { release(false); }, [release] { release(false); })
          .detach();
    }
  } else {
    sendData(frame);
  }
  return MoxNetworkRequestResult::resultFromPacket(*packet);
}

void MoxTCPClient::dropHeldFrames() {
  // Held frames are encrypted under the key of this connection's session; a
  // later connection has another, so they are never written there.
  heldLifetime_ = std::make_unique<rx::Lifetime>();
  held_ = 0;
}

void MoxTCPClient::sendData(const platform::Bytes& frame) {
  if (!socket_) return;
  if (auto error = socket_->send(frame)) {
    moxLog(kMoxTCPClientClass, this, "sendData:", KWLogLevelError, "Error sending data: %@", *error);
    // The connection is gone though its closing was not heard yet. Ended
    // once, and after the send returns: the sender is still inside its
    // request and subscribes to the reply next.
    if (dropped_) return;
    dropped_ = true;
    std::weak_ptr<MoxTCPClient> weak = platform::weakSelf(this);
    RZSocket* failed = socket_.get();
    platform::RunLoop::main().post([weak, failed, error = *error] {
      auto self = weak.lock();
      if (self && self->socket_.get() == failed) self->connectionDidEnd(error);
    });
  }
}

void MoxTCPClient::socketDidConnect(RZSocket& socket) {
  if (&socket != socket_.get()) return;
  decoder_.reset();
  if (auto d = delegate_.lock()) d->tcpClientDidConnectToServer(*this, socket.address());
}

void MoxTCPClient::socketDidDisconnect(RZSocket& socket, const platform::Error& error) {
  if (&socket != socket_.get()) return;
  moxLog(kMoxTCPClientClass, this, "socketDidDisconnect:withError:", KWLogLevelError,
         "socked: %@ didDisconnectWithError:%@", socket.address(), error);
  connectionDidEnd(error);
}

void MoxTCPClient::connectionDidEnd(const platform::Error& error) {
  // Every end of a connection but our own disconnect comes here, so the
  // router fails the connection's reply waits at once and the delegate can
  // reconnect, whichever side ended it.
  dropped_ = true;
  if (socket_) socket_->stop();
  if (auto router = router_.lock()) router->clearBuffers();
  announceDrop();
  dropHeldFrames();
  decoder_.reset();
  if (auto d = delegate_.lock()) d->tcpClientDidDisconnectWithError(*this, error);
}

void MoxTCPClient::socketDidReceiveData(RZSocket& socket, const platform::Bytes& data) {
  if (&socket != socket_.get()) return;
  std::weak_ptr<bool> alive = alive_;
  RZSocket* current = socket_.get();
  const bool ok = decoder_.append(data, [this, alive, current](std::span<const std::uint8_t> frame) {
    auto a = alive.lock();
    if (!a || !*a || socket_.get() != current) return;  // a subscriber disconnected us
    auto router = router_.lock();
    if (!router) return;
    if (withSession_) {
      std::optional<platform::Bytes> key;
      if (auto d = delegate_.lock()) key = d->sessionKeyForTCPClient(*this);
      router->processDataFromTCPSocket(frame, key);
    } else {
      router->processDataFromNonSessionTCPSocket(frame);
    }
  });
  if (!ok && socket_.get() == current) {
    // A length beyond any frame the protocol sends: close instead of buffering.
    connectionDidEnd(platform::Error::described(kRZSocketErrorDomain, kRZSocketStreamError,
                                                "frame length above the limit"));
  }
}

}  // namespace tolvan
