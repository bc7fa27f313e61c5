/*
 * Runs one TCPStream on behalf of an owner: connectToHost opens it and routes its events to
 * onEvent, which reads, writes or disconnects. Outgoing bytes gather in queue_, and hasSpace_ is
 * the permission for one write, granted by a space event and spent by processQueue. stop() drops
 * the stream, the queue and the flags in silence, while disconnect() does the same and then tells
 * the delegate. A delegate may stop the socket from inside a callback, so code that continues
 * after one checks stream_ again.
 */
#include "net/RZSocket.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/foundation/WeakSelf.h"
#include "platform/net/TCPStream.h"

namespace tolvan {

using platform::net::TCPStream;

RZSocket::RZSocket(std::weak_ptr<RZSocketDelegate> delegate) : delegate_(std::move(delegate)) {}

RZSocket::~RZSocket() {
  stop();
}

// Derived from the stream rather than stored. A stream that is already open still counts as
// connecting until its OpenCompleted event has set opened_, so kConnected is not seen before that
// event is handled.
RZSocket::State RZSocket::state() const {
  if (!stream_) return kNotConnected;
  switch (stream_->status()) {
    case TCPStream::Status::NotOpen:
    case TCPStream::Status::Closed:
    case TCPStream::Status::Error:
      return kNotConnected;
    case TCPStream::Status::Opening:
      return kConnecting;
    case TCPStream::Status::Open:
    case TCPStream::Status::AtEnd:
      return opened_ ? kConnected : kConnecting;
  }
  return kConnecting;
}

std::optional<platform::Error> RZSocket::connectToHost(const std::string& address) {
  address_ = address;
  const auto colon = address.find(':');
  // Exactly one colon is accepted, so "a:1:2" and IPv6 literals are refused with code 2.
  if (colon == std::string::npos || address.find(':', colon + 1) != std::string::npos) {
    return platform::Error(kRZSocketErrorDomain, kRZSocketBadAddress);
  }
  if (state() != kNotConnected) return platform::Error(kRZSocketErrorDomain, kRZSocketAlreadyConnecting);
  const std::string host = address.substr(0, colon);
  const std::string portText = address.substr(colon + 1);
  long port = 0;
  // Parsing stops at the first character that is not a digit, so "h:12ab" gives 12, and "h:"
  // leaves the initial 0. The range check then refuses 70000 and -1.
  std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (port < 0 || port > 65535) return platform::Error(kRZSocketErrorDomain, kRZSocketBadAddress);

  // A closed or failed stream can still be held here, since state() reports it as not connected;
  // its unsent bytes must not reach the new connection.
  stop();
  stream_ = TCPStream::create(host, static_cast<std::uint16_t>(port));
  // Held through the event: the delegate may drop this socket from inside
  // any callback, and the rest of the event then reaches a socket its
  // owner no longer asks about.
  stream_->setEventHandler([weak = platform::weakSelf(this)](TCPStream::Event e) {
    if (auto me = weak.lock()) me->onEvent(static_cast<int>(e));
  });
  stream_->setTLS(tls_);
  stream_->setKeepAlive(true);
  stream_->setNoDelay(true);
  // Handler and options are in place before opening, so no event goes unheard. A later setTLS
  // affects just the next connection.
  stream_->open();
  return std::nullopt;
}

std::optional<platform::Error> RZSocket::send(const platform::Bytes& bytes) {
  if (state() == kNotConnected) return platform::Error(kRZSocketErrorDomain, kRZSocketNotConnected);
  // Bytes queued while still connecting wait here until the stream first reports space.
  queue_.insert(queue_.end(), bytes.begin(), bytes.end());
  processQueue();
  return std::nullopt;
}

void RZSocket::stop() {
  opened_ = false;
  hasSpace_ = false;
  queue_.clear();
  queueOffset_ = 0;
  if (stream_) {
    // The handler goes first so that closing cannot send an event back into this socket.
    stream_->setEventHandler(nullptr);
    stream_->close();
    stream_.reset();
  }
}

std::optional<std::string> RZSocket::connectedIP() const {
  if (!stream_) return std::nullopt;
  return stream_->peerAddress();
}

std::optional<std::string> RZSocket::connectedPort() const {
  if (!stream_ || !stream_->peerPort()) return std::nullopt;
  return std::to_string(*stream_->peerPort());
}

void RZSocket::onEvent(int raw) {
  const auto event = static_cast<TCPStream::Event>(raw);
  switch (event) {
    case TCPStream::Event::OpenCompleted: {
      opened_ = true;
      if (auto d = delegate_.lock()) d->socketDidConnect(*this);
      break;
    }
    case TCPStream::Event::HasBytesAvailable:
      readAvailable();
      break;
    case TCPStream::Event::HasSpaceAvailable:
      hasSpace_ = true;
      processQueue();
      break;
    case TCPStream::Event::ErrorOccurred: {
      nlohmann::json info = nlohmann::json::object();
      // The error details and the trust check are taken before disconnect(), which releases the
      // stream that holds them.
      if (stream_ && stream_->error()) {
        info[kRZSocketStreamErrorKey] = {{"domain", stream_->error()->domain()},
                                         {"code", stream_->error()->code()}};
      }
      const bool trust =
          stream_ && stream_->error() &&
          stream_->error()->is(platform::kURLErrorDomain, platform::kURLErrorServerCertificateUntrusted);
      disconnect(
          platform::Error(kRZSocketErrorDomain, trust ? kRZSocketTrustRefused : kRZSocketStreamError, info));
      break;
    }
    case TCPStream::Event::EndEncountered:
      // Bytes that arrived with the end are still delivered before it.
      if (stream_ && stream_->hasBytesAvailable()) readAvailable();
      // Reading may already have ended the connection, through a failed read or a delegate that
      // called stop(). The check keeps the end from being reported on top of that.
      if (stream_) disconnect(platform::Error(kRZSocketErrorDomain, kRZSocketEnd));
      break;
  }
}

void RZSocket::readAvailable() {
  platform::Bytes received;
  std::uint8_t chunk[kChunkLength];
  // The chunks are joined into one delivery: 1200 waiting bytes may be read as 512, 512 and 176,
  // yet the delegate is called once.
  while (stream_ && stream_->hasBytesAvailable()) {
    const long n = stream_->read(chunk, sizeof chunk);
    if (n <= 0) {
      disconnect(platform::Error(kRZSocketErrorDomain, kRZSocketReadFailed));
      return;
    }
    received.insert(received.end(), chunk, chunk + n);
  }
  if (received.empty()) return;
  if (auto d = delegate_.lock()) d->socketDidReceiveData(*this, received);
}

void RZSocket::processQueue() {
  // With an empty queue the permission is kept, so the next send() writes at once instead of
  // waiting for another event.
  if (!hasSpace_ || !stream_ || queueOffset_ >= queue_.size()) return;
  hasSpace_ = false;
  // One piece per space event: a 1200-byte queue goes out as 512, 512 and 176 if the stream takes
  // each piece whole.
  const std::size_t length = std::min(queue_.size() - queueOffset_, kChunkLength);
  const long n = stream_->write(queue_.data() + queueOffset_, length);
  if (n <= 0) {
    disconnect(platform::Error(kRZSocketErrorDomain, kRZSocketWriteFailed));
    return;
  }
  if (writeObserver_) writeObserver_(writeContext_, static_cast<std::size_t>(n));
  // The stream may take less than was offered, so the offset moves by n and the remainder leads
  // the next write. The queue is cleared once it is used up, which avoids shifting bytes after
  // every write.
  queueOffset_ += static_cast<std::size_t>(n);
  if (queueOffset_ == queue_.size()) {
    queue_.clear();
    queueOffset_ = 0;
  }
}

void RZSocket::disconnect(platform::Error error) {
  // Stopping first means that the delegate finds the socket not connected and can call
  // connectToHost from inside the callback.
  stop();
  if (auto d = delegate_.lock()) d->socketDidDisconnect(*this, error);
}

}  // namespace tolvan
