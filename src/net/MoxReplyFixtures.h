#pragma once
// Tests only: plain payloads shaped the way the server shapes its replies,
// for feeding the router directly.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Bytes.h"
#include "protocol/MoxDataClientPacketHeader.h"

namespace tolvan::testing {

// A reply header (command type 3).
inline std::shared_ptr<MoxDataClientPacketHeader> replyHeader(
    std::uint32_t command, std::uint64_t id, std::optional<std::uint32_t> result = std::nullopt) {
  auto h = std::make_shared<MoxDataClientPacketHeader>();
  h->setCommand(command);
  h->setCommandType(3);
  h->setAnId(id);
  h->setResult(result);
  return h;
}

// u16be H | header | body.
inline platform::Bytes replyPayload(const MoxDataClientPacketHeader& h, const platform::Bytes& body) {
  platform::Bytes out = h.convertToDataWithLength();
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace tolvan::testing
