/*
 * Builds messenger request packets and turns them into datagrams. The factory fills the header and
 * draws the key, and convertToData later encrypts the payload under that key and puts the key in
 * front, so the key must not change between the two halves of the datagram.
 */
#include "net/MoxUDPPacket.h"

#include <chrono>

#include "net/MoxRequestID.h"
#include "platform/foundation/Crypto.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

std::uint64_t MoxUDPPacket::requestID() {
  return generateMoxRequestID();
}

std::shared_ptr<MoxUDPPacket> MoxUDPPacket::requestPacketWithCommand(std::uint32_t command) {
  return requestPacketWithCommand(command, requestID());
}

std::shared_ptr<MoxUDPPacket> MoxUDPPacket::requestPacketWithCommand(std::uint32_t command,
                                                                     std::uint64_t id) {
  auto header = std::make_shared<MoxDataClientPacketHeader>();
  header->setCommand(command);
  header->setCommandType(2);
  header->setVersion(0);
  header->setAnId(id);
  header->setResult(0);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
  header->setTimestamp(static_cast<std::uint32_t>(seconds));
  auto packet = std::make_shared<MoxUDPPacket>(std::move(header));
  packet->setKey(platform::randomBytes(kXTEAKeyLength));
  return packet;
}

platform::Bytes MoxUDPPacket::convertToData() const {
  // A send with no key must fail rather than go out under some default.
  if (key_.size() < kXTEAKeyLength) return {};
  // The cipher picks a random start value, so converting one packet twice gives different bytes. A
  // 20-byte payload becomes 40 bytes here and 56 with the key.
  const auto cipher = encryptedXTEACBCWithKey(payload(), key_);
  if (!cipher) return {};
  // A longer key is cut to 16 bytes, the same part the cipher reads.
  platform::Bytes out(key_.begin(), key_.begin() + kXTEAKeyLength);
  out.insert(out.end(), cipher->begin(), cipher->end());
  return out;
}

}  // namespace tolvan
