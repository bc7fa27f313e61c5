/*
 * Accepts stream-statistics packets over TCP, records each one that parses and answers it in a way
 * a test can script. Incoming bytes are collected per connection until whole frames are present;
 * each frame's protobuf header is then read, and a matching reply is built and delivered whole,
 * split or merged. The settings, the recorded requests and the held replies share one mutex, so a
 * setting changed in between applies from the next batch of bytes on.
 */
#include "devserver/StatsServer.h"

#include "MoxStreamStats.pb.h"
#include "devserver/DevServer.h"

namespace devserver {
namespace {

// 4 MiB, compared with the announced length, which leaves out the four length bytes themselves.
constexpr uint32_t kMaxFrame = 4u << 20;

// Builds a frame: four length bytes, lowest first, then two header-length bytes, highest first,
// then header and body. The length counts the two header-length bytes, so a 10-byte header without
// body gives n = 12 and starts 0c 00 00 00 00 0a.
std::string frameOf(const std::string& header, const std::string& body) {
  const uint32_t n = uint32_t(2 + header.size() + body.size());
  std::string out;
  for (int i = 0; i < 4; ++i) out += char(uint8_t(n >> (8 * i)));
  out += char(uint8_t(header.size() >> 8));
  out += char(uint8_t(header.size()));
  return out + header + body;
}

}  // namespace

// The callbacks hold weak pointers, so the caller must keep the returned object. Once it is
// released, connections are still accepted but nothing is recorded or answered.
std::shared_ptr<StatsServer> StatsServer::install(DevServer& server, const std::string& name) {
  auto stats = std::make_shared<StatsServer>();
  std::weak_ptr<StatsServer> weak = stats;
  TcpService service;
  service.onOpen = [weak](const std::shared_ptr<TcpConnection>&) {
    if (auto s = weak.lock()) s->onOpen();
  };
  service.onData = [weak](const std::shared_ptr<TcpConnection>& c, const std::string& bytes) {
    if (auto s = weak.lock()) s->onData(c, bytes);
  };
  service.onClose = [weak](const std::shared_ptr<TcpConnection>& c) {
    if (auto s = weak.lock()) s->onClose(c);
  };
  server.addTcpService(name, std::move(service));
  return stats;
}

void StatsServer::setResult(uint32_t result) {
  std::lock_guard lock(mutex_);
  result_ = result;
}

// Requests are still recorded while silent; only the replies are left out.
void StatsServer::setSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

void StatsServer::setDelivery(Delivery delivery, size_t mergeCount) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
  // A count of 0 is treated as 1, which sends each merged reply at once.
  mergeCount_ = mergeCount == 0 ? 1 : mergeCount;
}

// Takes the held replies out under the lock and sends them after releasing it. Those whose
// connection no longer exists are dropped.
void StatsServer::releaseHeld() {
  std::vector<Held> held;
  {
    std::lock_guard lock(mutex_);
    held.swap(held_);
  }
  for (auto& h : held) {
    if (auto c = h.connection.lock()) c->send(std::move(h.bytes));
  }
}

// The bytes replace the whole reply, frame included. An empty string brings the built reply back.
void StatsServer::setRawReply(std::string bytes) {
  std::lock_guard lock(mutex_);
  rawReply_ = std::move(bytes);
}

std::vector<StatsServer::Request> StatsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int StatsServer::connectionsAccepted() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void StatsServer::onOpen() {
  std::lock_guard lock(mutex_);
  ++connections_;
}

void StatsServer::onClose(const std::shared_ptr<TcpConnection>& connection) {
  std::lock_guard lock(mutex_);
  // Also clears entries whose connection has already been destroyed.
  std::erase_if(buffers_, [&](const auto& b) { return b.first.expired() || b.first.lock() == connection; });
}

// Repeats the request's id, command and timestamp so the client can match the answer. Reads
// result_, so the caller must hold mutex_.
std::string StatsServer::reply(const Request& request) const {
  MoxStreamStats::PacketHeader header;
  header.set_id(request.id);
  header.set_version(0);
  header.set_command(request.command);
  header.set_result(result_);
  header.set_timestamp(request.timestamp);
  return frameOf(header.SerializeAsString(), std::string());
}

// Call with mutex_ held, as it changes held_.
void StatsServer::deliver(const std::shared_ptr<TcpConnection>& connection, std::string bytes) {
  switch (delivery_) {
    case Delivery::Whole:
      connection->send(std::move(bytes));
      return;
    case Delivery::Split:
      // Two bytes are only half of the length field, so the client has to cope with an incomplete
      // prefix. The rest waits for releaseHeld.
      connection->send(bytes.substr(0, 2));
      held_.push_back({connection, bytes.substr(2)});
      return;
    case Delivery::Merged: {
      held_.push_back({connection, std::move(bytes)});
      // With a count of 3, two replies wait and the third sends all three in one write.
      if (held_.size() < mergeCount_) return;
      std::string all;
      for (auto& h : held_) all += h.bytes;
      held_.clear();
      connection->send(std::move(all));
      return;
    }
  }
}

void StatsServer::onData(const std::shared_ptr<TcpConnection>& connection, const std::string& bytes) {
  std::lock_guard lock(mutex_);
  std::string* buffer = nullptr;
  for (auto& [c, b] : buffers_) {
    if (c.lock() == connection) buffer = &b;
  }
  if (!buffer) buffer = &buffers_.emplace_back(connection, std::string()).second;
  *buffer += bytes;
  size_t pos = 0;
  // One read may bring several frames or only part of one, so this goes on while a length field is
  // available.
  while (buffer->size() - pos >= 4) {
    const auto* p = reinterpret_cast<const uint8_t*>(buffer->data() + pos);
    const uint32_t n = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    if (n > kMaxFrame) {
      buffer->clear();
      connection->close();
      return;
    }
    // The frame is incomplete; its bytes stay in the buffer until more arrive.
    if (buffer->size() - pos < size_t(n) + 4) break;
    const std::string frame = buffer->substr(pos, size_t(n) + 4);
    pos += size_t(n) + 4;
    // Too short for the header length. The position has already moved on, so skipping a bad frame
    // keeps the stream aligned.
    if (n < 2) continue;
    const size_t h = size_t(uint8_t(frame[4])) << 8 | uint8_t(frame[5]);
    // Keeps the header inside its frame, which also makes the body's substr below valid. With n =
    // 12 and h = 10 the header fills bytes 6 to 15 and the body is empty.
    if (h > n - 2) continue;
    MoxStreamStats::PacketHeader header;
    if (!header.ParseFromString(frame.substr(6, h))) continue;
    Request r{header.id(),
              header.version(),
              header.command(),
              header.result(),
              header.timestamp(),
              frame.substr(6 + h),
              frame};
    requests_.push_back(r);
    if (silent_) continue;
    deliver(connection, rawReply_.empty() ? reply(r) : rawReply_);
  }
  // Removes the handled frames in one go and keeps the unfinished tail.
  buffer->erase(0, pos);
}

}  // namespace devserver
