#pragma once
// Turns a quality sample of a playing live stream into one report and posts
// it; nothing waits for the outcome and nothing is queued or retried. A
// report names the channel, the user id and the stream's host only: no key,
// token or address path of the stream goes out, texts are capped, and at
// most ten reports leave per minute (a player that samples faster loses the
// extra ones). Lives as long as the hub.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "live/qos/TVQoSModels.h"
#include "net/stats/KWStatsManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"

namespace tolvan {

class TVQoSWebService;

class TVQoSManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr size_t kMaxReportsPerMinute = 10;
  static constexpr size_t kMaxDomainLength = 253;
  static constexpr size_t kMaxNetworkLength = 32;

  // `useTestServers` picks the quality host's test entry (none: the live one).
  TVQoSManager(KWClientStream& stream, std::function<bool()> useTestServers = {});
  ~TVQoSManager() override;

  // The report of one sample (also for tests).
  static TVQoSReportParams reportFor(uint64_t channelID, uint64_t userID, const KWStreamQoSInfo& info);
  void addReport(uint64_t channelID, uint64_t userID, const KWStreamQoSInfo& qosInfo);

  const std::shared_ptr<TVQoSWebService>& webService() const { return webService_; }

 private:
  std::shared_ptr<TVQoSWebService> webService_;
  std::deque<platform::WallTime> recent_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
