#pragma once
// The readers of notifies by command: a manager registers the commands it
// reads (through MoxPacketRouter::onNotify, typed by the body class the
// router's table parses for that command) instead of following every
// notify and switching on the command. Several readers may take one
// command; each is called in the order it registered. A reader may remove
// itself or others while it runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/Disposable.h"

namespace tolvan {

class MoxTCPPacket;

class MoxNotifyReaders {
 public:
  using Reader = std::function<void(const std::shared_ptr<MoxTCPPacket>&)>;

  MoxNotifyReaders() = default;
  MoxNotifyReaders(const MoxNotifyReaders&) = delete;
  MoxNotifyReaders& operator=(const MoxNotifyReaders&) = delete;

  // Disposing the answer removes the reader.
  platform::Disposable add(std::uint32_t command, Reader reader);
  bool hasReader(std::uint32_t command) const;
  // Hands the packet to the readers of `command`; false when it has none.
  bool dispatch(std::uint32_t command, const std::shared_ptr<MoxTCPPacket>& packet) const;

 private:
  struct Registered {
    std::uint64_t token;
    std::shared_ptr<Reader> reader;
  };
  std::map<std::uint32_t, std::vector<Registered>> readers_;
  std::uint64_t nextToken_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tolvan
