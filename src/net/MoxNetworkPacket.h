#pragma once
// A messenger packet: a header and a body wrapper, shared by both transports.
// MoxTCPPacket builds the three TCP frame forms:
//   session     u32le L | XTEA-CBC(payload) under the session key
//   plain       u32le L | payload
//   non-session u32le L | 16-byte key in clear | XTEA-CBC(payload) under it
// payload = u16be H | header (H bytes) | body (to the end).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "protocol/MoxDataClientPacketHeader.h"

namespace tolvan {

class KWNetworkCommandLog;

class MoxNetworkPacket {
 public:
  explicit MoxNetworkPacket(std::shared_ptr<MoxDataClientPacketHeader> header);
  virtual ~MoxNetworkPacket() = default;

  const std::shared_ptr<MoxDataClientPacketHeader>& header() const { return header_; }
  const std::shared_ptr<MoxProtobufObject>& body() const { return body_; }
  void setBody(std::shared_ptr<MoxProtobufObject> body) { body_ = std::move(body); }

  // u16be header length | header | body.
  platform::Bytes payload() const;
  std::string description() const;

 private:
  std::shared_ptr<MoxDataClientPacketHeader> header_;
  std::shared_ptr<MoxProtobufObject> body_;
};

class MoxTCPPacket : public MoxNetworkPacket {
 public:
  using MoxNetworkPacket::MoxNetworkPacket;

  static std::uint64_t requestID();
  // Header: command, command type 2, the client version, a new id, result 0,
  // the current time in whole seconds; no fragment fields.
  static std::shared_ptr<MoxTCPPacket> requestPacketWithCommand(std::uint32_t command);

  // The session frame under `key`, or the plain frame without one. Empty when
  // the key is shorter than 16 bytes.
  platform::Bytes convertToDataWithKey(const std::optional<platform::Bytes>& key) const;
  platform::Bytes convertToDataWithNonSessionEncryption() const;

  // One of the 13 read commands the TCP client may hold until the user's login.
  bool safeToQueueTillConnect() const;
};

// A reply's body as T; null when the packet holds none of that class.
template <class T>
std::shared_ptr<T> moxBodyAs(const std::shared_ptr<MoxTCPPacket>& packet) {
  return packet ? std::dynamic_pointer_cast<T>(packet->body()) : nullptr;
}

// A reply's body as T; none, or one of another class, reads as a message with
// every field absent.
template <class T>
std::shared_ptr<T> moxBodyOrEmpty(const std::shared_ptr<MoxTCPPacket>& packet) {
  auto body = moxBodyAs<T>(packet);
  return body ? body : std::make_shared<T>();
}

// A body carried as bytes (a sync envelope's request or reply) as T, with
// the fields that parsed; none reads as a message with every field absent.
template <class T>
std::shared_ptr<T> moxParsedOrEmpty(const std::optional<std::vector<std::uint8_t>>& data) {
  auto body = std::make_shared<T>();
  if (data) (void)body->parseFromData(*data);
  return body;
}

// The handle of a sent request: its id and body, and its network log (command,
// id and the moment it left), which the reply wait closes.
struct MoxNetworkRequestResult {
  std::uint64_t requestID = 0;
  std::shared_ptr<MoxProtobufObject> requestBody;
  std::shared_ptr<KWNetworkCommandLog> networkLog;

  static std::shared_ptr<MoxNetworkRequestResult> resultFromPacket(const MoxNetworkPacket& packet);
};

// Little-endian 32-bit length prefix.
void appendUInt32LE(platform::Bytes& out, std::uint32_t value);

}  // namespace tolvan
