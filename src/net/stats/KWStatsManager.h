#pragma once
// Reports of the video player's state and errors to the live-stream
// statistics server over their own TCP connection, opened on demand. A
// non-session manager on the hub's bus. Each report completes exactly once:
// with the reply, the statistics error, the connection's error, or a time-out
// on the platform clock (20 s for the reply; the connection's own time-out
// while it opens). Main loop only.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "net/stats/KWStatsNetworkPacket.h"
#include "net/stats/KWStatsTCPClient.h"
#include "net/stats/KWVideoPlayRecords.h"
#include "platform/foundation/Clock.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"

namespace tolvan {

class KWStatsPacketRouter;

class KWStatsManager : public KWManager, public KWNonSessionManager, public KWVideoPlayRecords {
 public:
  // The server comes from the deployment configuration's "liveStatistics"
  // entry of the live or (with `useTestServer`) the test hosts, read once.
  KWStatsManager(KWClientStream& stream, KWStatsContext context, bool useTestServer);
  // Over a given address ("host:port"; tests).
  KWStatsManager(KWClientStream& stream, KWStatsContext context, std::string address);
  ~KWStatsManager() override;

  static std::string statsAddressForCurrentEnv(bool useTestServer);
  // How long a report waits for the connection at most: the connection's own
  // time-out (kKWStatsConnectTimeout) ends it first; this also ends a wait
  // whose attempt was dropped by a disconnect.
  static constexpr platform::Duration kConnectTimeout = kKWStatsConnectTimeout + std::chrono::seconds(1);

  // One value when connected (at once if already), else the disconnect error,
  // a time-out, or at once the no-address error.
  rx::Signal<rx::Unit> requestConnect();
  rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> requestVideoPlayerStatusUpdate(
      uint32_t status, const std::string& videoURL);
  rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> requestVideoPlayerError(
      const std::optional<std::string>& errorText, const std::string& videoURL);
  void scheduleForDisconnect() override;
  // KWVideoPlayRecords: the two requests above, their packets dropped.
  rx::Signal<rx::Unit> recordVideoPlayerStatus(uint32_t status, const std::string& videoURL) override;
  rx::Signal<rx::Unit> recordVideoPlayerError(const std::optional<std::string>& errorText,
                                              const std::string& videoURL) override;

  KWStatsTCPClient& tcpClient() { return *tcpClient_; }
  KWStatsPacketRouter& router() { return *router_; }

 private:
  rx::Signal<std::shared_ptr<KWStatsNetworkPacket>> report(
      std::function<KWStatsNetworkResult(KWStatsTCPClient&)> send);

  std::shared_ptr<KWStatsTCPClient> tcpClient_;
  std::shared_ptr<KWStatsPacketRouter> router_;
  rx::Lifetime lifetime_;
};

// A stream-quality sample handed to the live TV quality reporter.
struct KWStreamQoSInfo {
  std::string networkType;
  std::string domain;
  int64_t resolution = 0;
  int64_t lag = 0;
  uint64_t startTime = 0;
  int64_t startDelay = 0;
  bool notReadyToPlay() const { return resolution <= 0; }
};

}  // namespace tolvan
