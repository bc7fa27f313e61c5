#pragma once
// A messenger datagram: 16-byte key in clear | XTEA-CBC(u16be H | header | body)
// under that key. Each packet draws its own key; there is no session key.

#include <cstdint>
#include <memory>

#include "net/MoxNetworkPacket.h"

namespace tolvan {

class MoxUDPPacket : public MoxNetworkPacket {
 public:
  using MoxNetworkPacket::MoxNetworkPacket;

  static std::uint64_t requestID();
  static std::shared_ptr<MoxUDPPacket> requestPacketWithCommand(std::uint32_t command);
  // Header: command, command type 2, version 0, the id, result 0, the time in
  // whole seconds; a fresh random key.
  static std::shared_ptr<MoxUDPPacket> requestPacketWithCommand(std::uint32_t command,
                                                                std::uint64_t requestID);

  const platform::Bytes& key() const { return key_; }
  void setKey(platform::Bytes key) { key_ = std::move(key); }

  // The datagram; empty when the packet has no usable 16-byte key.
  platform::Bytes convertToData() const;

 private:
  platform::Bytes key_;
};

}  // namespace tolvan
