#pragma once
// The live-stream statistics server: TCP frames of a 4-byte little-endian
// length, a 2-byte big-endian header length, a MoxStreamStats.PacketHeader and
// a body. Every request is answered by a header with the request's id and
// command and a settable result, unless the server is told to stay silent.
// Replies can be cut in two (the rest held until released) or merged (held
// until several are ready, then written at once). Frames announcing more than
// 4 MiB close the connection. Thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class TcpConnection;

class StatsServer {
 public:
  struct Request {
    uint64_t id = 0;
    uint32_t version = 0;
    uint32_t command = 0;
    uint32_t result = 0;
    uint32_t timestamp = 0;
    std::string body;   // the serialised request message
    std::string frame;  // the whole frame as received, length prefix included
  };
  enum class Delivery { Whole, Split, Merged };

  // Registers the TCP service `name` (before the server starts).
  static std::shared_ptr<StatsServer> install(DevServer& server, const std::string& name = "liveStatistics");

  void setResult(uint32_t result);
  void setSilent(bool silent);
  // Split: the first 2 bytes of each reply go out at once, the rest on
  // releaseHeld(). Merged: replies are held until `count` are ready.
  void setDelivery(Delivery delivery, size_t mergeCount = 2);
  void releaseHeld();
  // Sends these bytes instead of each reply (a malformed or oversized frame).
  void setRawReply(std::string bytes);

  std::vector<Request> requests() const;
  int connectionsAccepted() const;

  // One connection's bytes (called by the service).
  void onOpen();
  void onData(const std::shared_ptr<TcpConnection>& connection, const std::string& bytes);
  void onClose(const std::shared_ptr<TcpConnection>& connection);

 private:
  struct Held {
    std::weak_ptr<TcpConnection> connection;
    std::string bytes;
  };
  std::string reply(const Request& request) const;                                    // caller holds mutex_
  void deliver(const std::shared_ptr<TcpConnection>& connection, std::string bytes);  // caller holds mutex_

  mutable std::mutex mutex_;
  uint32_t result_ = 0;
  bool silent_ = false;
  std::string rawReply_;
  Delivery delivery_ = Delivery::Whole;
  size_t mergeCount_ = 2;
  std::vector<Held> held_;
  std::vector<Request> requests_;
  std::vector<std::pair<std::weak_ptr<TcpConnection>, std::string>> buffers_;
  int connections_ = 0;
};

}  // namespace devserver
