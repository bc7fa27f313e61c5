/*
 * Builds messenger packets and turns them into the bytes that go on the wire. payload() joins
 * header and body, and the two MoxTCPPacket conversions wrap that payload, encrypted or plain,
 * behind a little-endian length. A request starts in requestPacketWithCommand, gets its body
 * through setBody and is then converted. resultFromPacket keeps the id by which the reply is later
 * recognised, so it reads the same header that was sent.
 */
#include "net/MoxNetworkPacket.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "net/MoxLogDescription.h"
#include "net/MoxRequestID.h"
#include "platform/foundation/Crypto.h"
#include "util/KWNetworkLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

namespace {
constexpr std::uint32_t kCommandTypeRequest = 2;
constexpr std::array<std::uint32_t, 13> kQueueTillConnectCommands = {278, 289, 290, 291, 292, 337, 354,
                                                                     357, 369, 371, 385, 388, 389};
}  // namespace

// Lowest byte first whatever the host's byte order: 300 is written as 2C 01 00 00.
void appendUInt32LE(platform::Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

MoxNetworkPacket::MoxNetworkPacket(std::shared_ptr<MoxDataClientPacketHeader> header)
    : header_(std::move(header)) {
  // header_ is not null after construction, which payload() and the readers of header() rely on.
  if (!header_) header_ = std::make_shared<MoxDataClientPacketHeader>();
}

platform::Bytes MoxNetworkPacket::payload() const {
  platform::Bytes out = header_->convertToDataWithLength();
  // Without a body the payload ends right after the header.
  if (body_) {
    const auto body = body_->convertToData();
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

std::string MoxNetworkPacket::description() const {
  return "header: " + moxLogDescription(header_.get()) + " body: " + moxLogDescription(body_.get());
}

std::uint64_t MoxTCPPacket::requestID() {
  return generateMoxRequestID();
}

std::shared_ptr<MoxTCPPacket> MoxTCPPacket::requestPacketWithCommand(std::uint32_t command) {
  auto header = std::make_shared<MoxDataClientPacketHeader>();
  header->setCommand(command);
  header->setCommandType(kCommandTypeRequest);
  header->setVersion(packetClientVersion());
  header->setAnId(requestID());
  header->setResult(0);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
  header->setTimestamp(static_cast<std::uint32_t>(seconds));
  return std::make_shared<MoxTCPPacket>(std::move(header));
}

platform::Bytes MoxTCPPacket::convertToDataWithKey(const std::optional<platform::Bytes>& key) const {
  platform::Bytes inner = payload();
  if (key) {
    auto cipher = encryptedXTEACBCWithKey(inner, *key);
    // A key that cannot be used gives an empty frame, not a plain one, so the payload does not go
    // out unencrypted when a key was given.
    if (!cipher) return {};
    inner = std::move(*cipher);
  }
  platform::Bytes frame;
  frame.reserve(4 + inner.size());
  // The prefix counts the bytes after encryption and leaves out its own four: a plain payload of
  // 20 bytes gives the prefix 20 and a frame of 24.
  appendUInt32LE(frame, static_cast<std::uint32_t>(inner.size()));
  frame.insert(frame.end(), inner.begin(), inner.end());
  return frame;
}

platform::Bytes MoxTCPPacket::convertToDataWithNonSessionEncryption() const {
  // Each call draws a new key, so converting the same packet twice gives different frames.
  const platform::Bytes key = platform::randomBytes(kXTEAKeyLength);
  const auto cipher = encryptedXTEACBCWithKey(payload(), key);
  platform::Bytes frame;
  frame.reserve(4 + key.size() + cipher->size());
  // The length covers the key as well: a 16-byte key and 40 bytes of ciphertext give 56, in a
  // frame of 60 bytes.
  appendUInt32LE(frame, static_cast<std::uint32_t>(key.size() + cipher->size()));
  frame.insert(frame.end(), key.begin(), key.end());
  frame.insert(frame.end(), cipher->begin(), cipher->end());
  return frame;
}

bool MoxTCPPacket::safeToQueueTillConnect() const {
  // A header without a command reads as 0, which is not in the list, so such a packet is not held.
  const auto command = header()->command().value_or(0);
  return std::find(kQueueTillConnectCommands.begin(), kQueueTillConnectCommands.end(), command) !=
         kQueueTillConnectCommands.end();
}

std::shared_ptr<MoxNetworkRequestResult> MoxNetworkRequestResult::resultFromPacket(
    const MoxNetworkPacket& packet) {
  auto result = std::make_shared<MoxNetworkRequestResult>();
  result->requestID = packet.header()->anId().value_or(0);
  result->requestBody = packet.body();
  result->networkLog =
      std::make_shared<KWNetworkCommandLog>(result->requestID, packet.header()->command().value_or(0));
  return result;
}

}  // namespace tolvan
