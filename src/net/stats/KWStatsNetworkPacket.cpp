/*
 * Builds outgoing packets and turns a packet into its frame. A request's header is filled
 * completely before the packet takes it, because the packet holds it as const afterwards; the body
 * is set separately and is only serialised in convertToData.
 */
#include "net/stats/KWStatsNetworkPacket.h"

#include <atomic>
#include <chrono>

#include "net/stats/KWStatsFrame.h"
#include "platform/foundation/Clock.h"
#include "protocol/MoxStreamStatsPacketHeader.h"

namespace tolvan {

KWStatsNetworkPacket::KWStatsNetworkPacket(std::shared_ptr<const MoxStreamStatsPacketHeader> header)
    : header_(std::move(header)) {}

uint64_t KWStatsNetworkPacket::requestID() {
  static std::atomic<uint64_t> counter{0};
  // The first id is 1, so a reply without an id, which the router reads as 0, matches no request
  // numbered here.
  return ++counter;
}

std::shared_ptr<KWStatsNetworkPacket> KWStatsNetworkPacket::requestPacketWithCommand(uint32_t command) {
  auto header = std::make_shared<MoxStreamStatsPacketHeader>();
  header->setCommand(command);
  header->setVersion(0);
  header->setAnId(requestID());
  header->setResult(0);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
  header->setTimestamp(static_cast<uint32_t>(seconds));
  return std::make_shared<KWStatsNetworkPacket>(std::move(header));
}

platform::Bytes KWStatsNetworkPacket::headerToDataWithLength(const MoxStreamStatsPacketHeader& header) {
  return kwStatsHeaderWithLength(header.convertToData());
}

platform::Bytes KWStatsNetworkPacket::convertToData() const {
  // An absent part becomes an empty one. With neither, the frame is 2, 0, 0, 0, 0, 0: two bytes
  // follow, and the header length is zero.
  const auto header = header_ ? header_->convertToData() : std::vector<uint8_t>();
  const auto body = body_ ? body_->convertToData() : std::vector<uint8_t>();
  return kwStatsFrame(header, body);
}

}  // namespace tolvan
