/*
 * Sends protobuf requests as single UDP datagrams and passes the server's datagrams to the router.
 * `resetServerAddress()` chooses the target and `bindSocket()` creates the socket; until both have
 * run, a send can't reach a server. The request methods build a packet and go through
 * `sendPacket()`, whose handle identifies the request for a later reply wait. Replies don't return
 * through that call: they arrive in the socket's receive handler. The address learnt from a send
 * report decides which senders are accepted.
 */
#include "net/MoxUDPClient.h"

#include <charconv>

#include "net/MoxLogDescription.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequestID.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/UDPSocket.h"
#include "protocol/MoxDataInitInfoGetRequest.h"
#include "protocol/MoxDataUpdateFileGetRequest.h"
#include "protocol/MoxDataUpdateFileInfo.h"
#include "util/KWNetworkLog.h"

namespace tolvan {

namespace {
constexpr const char* kMoxUDPClientClass = "MoxUDPClient";
}  // namespace

// The constructor is private, so `make_shared` can't be used. The client must be owned by a
// `shared_ptr`, since `bindSocket()` takes a weak reference to it.
std::shared_ptr<MoxUDPClient> MoxUDPClient::create(std::weak_ptr<MoxPacketRouter> router) {
  return std::shared_ptr<MoxUDPClient>(new MoxUDPClient(std::move(router)));
}

MoxUDPClient::MoxUDPClient(std::weak_ptr<MoxPacketRouter> router) : router_(std::move(router)) {
  moxLog(kMoxUDPClientClass, this, "initWithRouter:", KWLogLevelInfo, "");
}

MoxUDPClient::~MoxUDPClient() {
  unbindSocket();
}

// Parses first and assigns last, so a refused text leaves the old address, port and resolved
// address together. For example, "host:+80:x" gives the port text "+80" and sets port 80, while
// "host:70000" changes nothing.
void MoxUDPClient::resetServerAddress(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return;
  const auto end = address.find(':', colon + 1);
  const std::string portText =
      address.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  // The text's integer value: leading blanks and a plus sign are skipped, the
  // digits that follow are read, a text without them is port 0. A port out
  // of range (negative, above 65535) would wrap to another service's port and
  // is refused.
  std::size_t start = portText.find_first_not_of(" \t\n");
  if (start == std::string::npos) start = portText.size();
  if (start < portText.size() && portText[start] == '-') return;
  if (start < portText.size() && portText[start] == '+') ++start;
  unsigned long port = 0;
  const auto [ptr, ec] = std::from_chars(portText.data() + start, portText.data() + portText.size(), port);
  if (ec == std::errc::invalid_argument)
    port = 0;
  else if (ec != std::errc() || port > 65535)
    return;
  serverAddress_ = address.substr(0, colon);
  serverPort_ = static_cast<std::uint16_t>(port);
  // The old numeric address belongs to the previous server. With it cleared, the receive filter
  // refuses every datagram until a send report supplies a new one.
  resolvedAddress_.clear();
}

void MoxUDPClient::bindSocket() {
  moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelInfo, "");
  if (socket_) {
    moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelInfo, "Has existing socket");
    unbindSocket();
  }
  socket_ = platform::net::UDPSocket::create();
  // The socket's callbacks hold the client weakly: the client owns the socket, so a strong capture
  // would form a cycle and keep both alive.
  std::weak_ptr<MoxUDPClient> weak = platform::weakSelf(this);
  // Accepts a datagram only if both port and numeric address match the server. Before the first
  // send report with an address `resolvedAddress_` is empty, so nothing passes. The filter is set
  // before receiving begins, so no early datagram gets round it.
  socket_->setReceiveFilter([weak](const std::string& address, std::uint16_t port) {
    auto self = weak.lock();
    return self && port == self->serverPort_ && !self->resolvedAddress_.empty() &&
           address == self->resolvedAddress_;
  });
  socket_->setReceiveHandler([weak](const platform::net::UDPSocket::Datagram& datagram) {
    auto self = weak.lock();
    if (!self) return;
    moxLog(kMoxUDPClientClass, self.get(),
           "udpSocket:didReceiveData:fromAddress:withFilterContext:", KWLogLevelInfo, "");
    // The router is held weakly too; a datagram that arrives after it has gone is dropped.
    if (auto router = self->router_.lock()) router->processDataFromUDPSocket(datagram.bytes);
  });
  socket_->setSendHandler([weak](const platform::net::UDPSocket::SendReport& report) {
    auto self = weak.lock();
    if (!self) return;
    // A report without an address keeps the one already known, so replies from that server still
    // pass the filter.
    if (!report.address.empty()) self->resolvedAddress_ = report.address;
    auto log =
        std::make_shared<KWDNSResolveLog>(self->serverAddress_ + ":" + std::to_string(self->serverPort_),
                                          report.resolveStart, report.resolveEnd);
    // The gate decides by the resolution time whether the log is passed on, so a quick lookup
    // leaves no entry.
    self->networkLogGate_.offer(log, log->timeElasped());
  });
  // Failures are only logged: the reply wait's time-out reports them.
  if (auto error = socket_->bind(0)) {
    moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelError, "%@", *error);
  } else {
    moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelInfo, "Bind Success");
  }
  if (auto error = socket_->beginReceiving()) {
    moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelError, "%@", *error);
  } else {
    moxLog(kMoxUDPClientClass, this, "bindSocket", KWLogLevelInfo, "Begin Success");
  }
}

void MoxUDPClient::unbindSocket() {
  moxLog(kMoxUDPClientClass, this, "unbindSocket", KWLogLevelInfo, "");
  // Makes a repeated call harmless, including the one from the destructor after an explicit
  // unbind.
  if (!socket_) return;
  // The handlers are removed before closing, so the socket has no way to call back into the client
  // while it is being closed.
  socket_->setReceiveHandler(nullptr);
  socket_->setSendHandler(nullptr);
  socket_->close();
  socket_.reset();
}

std::uint16_t MoxUDPClient::localPort() const {
  return socket_ ? socket_->localPort() : 0;
}

void MoxUDPClient::sendData(const platform::Bytes& datagram, platform::Duration timeout, long tag) {
  // Without a socket the datagram is dropped silently, and `sendPacket()` still returns a handle;
  // the caller then learns of it through the wait's time-out.
  if (!socket_) return;
  socket_->send(datagram, serverAddress_, serverPort_, timeout, tag);
}

MoxUDPClient::RequestHandle MoxUDPClient::sendPacket(const std::shared_ptr<MoxUDPPacket>& packet) {
  if (!packet) return nullptr;
  // Checked first because the arguments describe the whole header and body, work that is wasted
  // when no one receives the line.
  if (KWLog::hasSink()) {
    moxLog(kMoxUDPClientClass, this, "sendPacket:", KWLogLevelInfo,
           "Sending UDP packet [%@] :\nheader: {\n%@}\nbody: {\n%@}\n", moxLogClassName(packet->body().get()),
           moxLogDescription(packet->header().get()), moxLogDescription(packet->body().get()));
  }
  const platform::Bytes datagram = packet->convertToData();
  // Empty data means the packet could not be built, so the caller gets null and has no reply to
  // wait for.
  if (datagram.empty()) return nullptr;
  sendData(datagram);
  return MoxNetworkRequestResult::resultFromPacket(*packet);
}

MoxUDPClient::RequestHandle MoxUDPClient::sendPacketWithCommand(std::shared_ptr<MoxProtobufObject> body,
                                                                std::uint32_t command) {
  auto packet = MoxUDPPacket::requestPacketWithCommand(command);
  packet->setBody(std::move(body));
  return sendPacket(packet);
}

MoxUDPClient::RequestHandle MoxUDPClient::requestInitInfoWithRequestID(std::uint64_t requestID,
                                                                       std::uint32_t fileVersion) {
  auto request = std::make_shared<MoxDataInitInfoGetRequest>();
  request->setClientType(kMoxClientType);
  request->setClientVersion(packetClientVersion());
  request->setFileVersion(fileVersion);
  // The caller supplies the request ID, which `sendPacketWithCommand()` has no parameter for, so
  // the packet is put together here.
  auto packet = MoxUDPPacket::requestPacketWithCommand(513, requestID);
  packet->setBody(request);
  return sendPacket(packet);
}

MoxUDPClient::RequestHandle MoxUDPClient::requestUpdateFile(
    const std::vector<std::shared_ptr<MoxDataUpdateFileInfo>>& files) {
  auto request = std::make_shared<MoxDataUpdateFileGetRequest>();
  request->setClientType(kMoxClientType);
  request->setClientVersion(packetClientVersion());
  request->setFiles(files);
  return sendPacketWithCommand(request, 515);
}

}  // namespace tolvan
