#pragma once
// One statistics packet (header and body) and the handle of a sent request.

#include <cstdint>
#include <memory>

#include "platform/foundation/Bytes.h"

namespace tolvan {

class MoxProtobufObject;
class MoxStreamStatsPacketHeader;

class KWStatsNetworkPacket {
 public:
  explicit KWStatsNetworkPacket(std::shared_ptr<const MoxStreamStatsPacketHeader> header);

  // A request header for `command`: version 0, the next request id, result 0,
  // the current time in whole seconds.
  static std::shared_ptr<KWStatsNetworkPacket> requestPacketWithCommand(uint32_t command);
  // Advances the process-wide counter (from 0) and returns the new value.
  static uint64_t requestID();
  // H followed by the header bytes.
  static platform::Bytes headerToDataWithLength(const MoxStreamStatsPacketHeader& header);

  const std::shared_ptr<const MoxStreamStatsPacketHeader>& header() const { return header_; }
  const std::shared_ptr<MoxProtobufObject>& body() const { return body_; }
  void setBody(std::shared_ptr<MoxProtobufObject> body) { body_ = std::move(body); }
  // The whole frame, length prefix included.
  platform::Bytes convertToData() const;

 private:
  std::shared_ptr<const MoxStreamStatsPacketHeader> header_;
  std::shared_ptr<MoxProtobufObject> body_;
};

struct KWStatsNetworkResult {
  uint64_t requestID = 0;
  std::shared_ptr<MoxProtobufObject> body;
};

}  // namespace tolvan
