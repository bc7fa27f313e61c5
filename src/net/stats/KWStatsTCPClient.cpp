/*
 * Owns the connection to the statistics server and moves bytes between the socket and the frame
 * reader. checkConnection starts an attempt, and socket events then drive the rest: opening
 * flushes and announces the connection, readable data becomes frames, and an error or the end of
 * the stream leads to lost(). Requests are serialised into one outbound buffer that is written as
 * far as the socket accepts. The status, socket, reader and buffer belong to one connection and
 * are reset together by disconnect(), so they should only be changed together.
 */
#include "net/stats/KWStatsTCPClient.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/net/TCPStream.h"
#include "protocol/MoxStreamStatsErrorReport.h"
#include "protocol/MoxStreamStatsPacketHeader.h"
#include "protocol/MoxStreamStatsPlayerErrorReportRequest.h"
#include "protocol/MoxStreamStatsPlayerStatusUpdateRequest.h"

namespace tolvan {
namespace {

constexpr uint32_t kCmdPlayerStatusUpdate = 256;
constexpr uint32_t kCmdPlayerErrorReport = 257;
constexpr uint32_t kClientTypeIOS = 3;

}  // namespace

KWStatsTCPClient::KWStatsTCPClient(std::string address, KWStatsContext context)
    : address_(std::move(address)), context_(std::move(context)) {}

KWStatsTCPClient::~KWStatsTCPClient() {
  if (socket_) socket_->close();
  didReceiveData_.sendCompleted();
  didConnect_.sendCompleted();
  didDisconnect_.sendCompleted();
}

void KWStatsTCPClient::checkConnection() {
  // An attempt under way counts as connected here, so several reports can call this and share one
  // socket.
  if (address_.empty() || status_ == Connected || status_ == Connecting) return;
  const auto colon = address_.rfind(':');
  uint16_t port = 0;
  // Without a colon the port stays 0 and substr takes the whole address. The last colon is used,
  // so "host:11000" gives "host" and 11000.
  if (colon != std::string::npos)
    port = static_cast<uint16_t>(std::strtoul(address_.c_str() + colon + 1, nullptr, 10));
  status_ = Connecting;
  // Half a frame left from an earlier connection, in either direction, must not run into the new
  // stream.
  reader_.clear();
  outbound_.clear();
  socket_ = platform::net::TCPStream::create(address_.substr(0, colon), port);
  std::weak_ptr<KWStatsTCPClient> weak = platform::weakSelf(this);
  // Used only to compare identities in onEvent and never dereferenced, so it may outlive its
  // socket. The handler holds the client weakly, so the socket does not keep its owner alive.
  const platform::net::TCPStream* current = socket_.get();
  socket_->setEventHandler([weak, current](platform::net::TCPStream::Event e) {
    if (auto self = weak.lock()) self->onEvent(current, static_cast<int>(e));
  });
  socket_->setOpenTimeout(kKWStatsConnectTimeout);
  socket_->open();
}

// Resets silently: didDisconnect is sent by lost() alone, so a deliberate disconnect is not
// reported as a failure.
void KWStatsTCPClient::disconnect() {
  if (socket_) socket_->close();
  socket_.reset();
  reader_.clear();
  outbound_.clear();
  status_ = Disconnected;
}

void KWStatsTCPClient::lost(const platform::Error& error) {
  // Reset comes first, so that a subscriber to the event sees Disconnected and can start a new
  // attempt from its handler.
  disconnect();
  didDisconnect_.sendNext(error);
}

void KWStatsTCPClient::onEvent(const platform::net::TCPStream* stream, int event) {
  using Event = platform::net::TCPStream::Event;
  if (!socket_ || socket_.get() != stream) return;  // an older socket
  switch (static_cast<Event>(event)) {
    case Event::OpenCompleted:
      // Must be set before flush(), which writes nothing unless the status is Connected.
      status_ = Connected;
      flush();
      didConnect_.sendNext(rx::unit);
      break;
    case Event::HasBytesAvailable:
      readAvailable();
      break;
    case Event::HasSpaceAvailable:
      flush();
      break;
    case Event::ErrorOccurred:
      lost(socket_->error().value_or(
          platform::Error(kKWStatsConnectionErrorDomain, kKWStatsConnectionClosed)));
      break;
    case Event::EndEncountered:
      lost(platform::Error::described(kKWStatsConnectionErrorDomain, kKWStatsConnectionClosed,
                                      "closed by the server"));
      break;
  }
}

void KWStatsTCPClient::readAvailable() {
  std::vector<platform::Bytes> frames;
  while (socket_ && socket_->hasBytesAvailable()) {
    platform::Bytes bytes = socket_->read(64 * 1024);
    if (bytes.empty()) break;
    // Frames completed ahead of the oversized one are already in `frames` and are delivered below,
    // after the disconnect has been announced.
    if (reader_.append(bytes, frames) == KWStatsFrameReader::Status::TooLong) {
      lost(platform::Error::described(kKWStatsConnectionErrorDomain, kKWStatsFrameTooLong, "frame too long"));
      break;
    }
  }
  // A frame's subscriber may disconnect; the frames already cut are still delivered.
  for (const auto& f : frames) didReceiveData_.sendNext(f);
}

void KWStatsTCPClient::sendData(const platform::Bytes& data) {
  outbound_.insert(outbound_.end(), data.begin(), data.end());
  flush();
}

void KWStatsTCPClient::flush() {
  if (!socket_ || status_ != Connected || outbound_.empty()) return;
  const long n = socket_->write(outbound_.data(), outbound_.size());
  // The socket may take only part: of 100 bytes with n = 60, the last 40 stay queued until
  // HasSpaceAvailable calls flush again. With n at 0 or below everything stays.
  if (n > 0) outbound_.erase(outbound_.begin(), outbound_.begin() + n);
}

KWStatsNetworkResult KWStatsTCPClient::sendPacket(const KWStatsNetworkPacket& packet) {
  sendData(packet.convertToData());
  // The id is handed back so that the caller can wait for the matching reply; without a header it
  // is 0.
  return {packet.header() ? packet.header()->anId().value_or(0) : 0, packet.body()};
}

KWStatsNetworkResult KWStatsTCPClient::sendPacketWithCmd(uint32_t command,
                                                         std::shared_ptr<MoxProtobufObject> body) {
  auto packet = KWStatsNetworkPacket::requestPacketWithCommand(command);
  packet->setBody(std::move(body));
  return sendPacket(*packet);
}

KWStatsNetworkResult KWStatsTCPClient::requestVideoPlayerStatusUpdate(uint32_t status,
                                                                      const std::string& videoURL) {
  auto body = std::make_shared<MoxStreamStatsPlayerStatusUpdateRequest>();
  body->setPlayerStatus(status);
  body->setVideoUrl(videoURL);
  // The context's functions are called for each request, so a change of user shows in the next
  // report. An unset function gives 0 or an empty string.
  body->setUid(context_.currentUserID ? context_.currentUserID() : 0);
  body->setDeviceId(context_.deviceToken ? context_.deviceToken() : std::string());
  body->setClientType(kClientTypeIOS);
  return sendPacketWithCmd(kCmdPlayerStatusUpdate, std::move(body));
}

KWStatsNetworkResult KWStatsTCPClient::requestVideoPlayerError(const std::optional<std::string>& errorText,
                                                               const std::string& videoURL) {
  auto report = std::make_shared<MoxStreamStatsErrorReport>();
  report->setUserAgent(context_.userAgent ? context_.userAgent() : std::string());
  // Without a text the field is left unset instead of being sent as an empty description.
  if (errorText) report->setDesc(*errorText);
  auto body = std::make_shared<MoxStreamStatsPlayerErrorReportRequest>();
  body->setVideoUrl(videoURL);
  body->setUid(context_.currentUserID ? context_.currentUserID() : 0);
  body->setDeviceId(context_.deviceToken ? context_.deviceToken() : std::string());
  body->setClientType(kClientTypeIOS);
  body->setReport(std::move(report));
  return sendPacketWithCmd(kCmdPlayerErrorReport, std::move(body));
}

}  // namespace tolvan
