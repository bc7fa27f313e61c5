/*
 * Publishes each parsed reply header on one shared subject, from which a waiting request filters
 * out its own. The body bytes are not kept, so a received packet carries a header only.
 */
#include "net/stats/KWStatsPacketRouter.h"

#include "net/stats/KWStatsErrors.h"
#include "net/stats/KWStatsFrame.h"
#include "protocol/MoxStreamStatsPacketHeader.h"

namespace tolvan {

KWStatsPacketRouter::~KWStatsPacketRouter() {
  didReceivePacket_.sendCompleted();
}

void KWStatsPacketRouter::processDataFromTCPSocket(const platform::Bytes& frame) {
  auto parts = kwStatsSplitFrame(frame);
  if (!parts) return;
  auto header = std::make_shared<MoxStreamStatsPacketHeader>();
  if (!header->parseFromData(parts->header)) return;
  didReceivePacket_.sendNext(std::make_shared<KWStatsNetworkPacket>(std::move(header)));
}

rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> KWStatsPacketRouter::didReceivePacketWithRequest(
    const KWStatsNetworkResult& result) {
  using P = std::shared_ptr<KWStatsNetworkPacket>;
  const uint64_t id = result.requestID;
  return didReceivePacket_.signal()
      .filter([id](const P& p) { return p->header() && p->header()->anId().value_or(0) == id; })
      .take(1)
      .flattenMap([](const P& p) -> rx::Signal<P> {
        if (auto error = stats_errorWithHeader(p->header())) return rx::Signal<P>::error(*error);
        return rx::Signal<P>::just(p);
      })
      .timeout(kKWStatsReplyTimeout, rx::Scheduler::main())
      .deliverOn(rx::Scheduler::main());
}

}  // namespace tolvan
