#pragma once
// Parses the headers of received statistics frames and matches replies to
// requests by header id. Main loop only.

#include <memory>

#include "net/stats/KWStatsNetworkPacket.h"
#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace tolvan {

inline constexpr auto kKWStatsReplyTimeout = std::chrono::seconds(20);

class KWStatsPacketRouter {
 public:
  KWStatsPacketRouter() = default;
  ~KWStatsPacketRouter();  // completes didReceivePacket

  // One frame without its length prefix; a frame too short for its header
  // length, or whose header does not parse, is dropped.
  void processDataFromTCPSocket(const platform::Bytes& frame);
  // The first packet whose header id is the request's, within 20 s (then the
  // signal library's time-out error); a non-zero result fails with the
  // statistics error. Delivered on the main loop.
  rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> didReceivePacketWithRequest(
      const KWStatsNetworkResult& result);

  rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> didReceivePacket() const {
    return didReceivePacket_.signal();
  }

 private:
  rx::Subject<std::shared_ptr<KWStatsNetworkPacket>> didReceivePacket_;
};

}  // namespace tolvan
