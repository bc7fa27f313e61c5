#include "live/pip/KWTVPipViewProvider.h"

#include "platform/foundation/Clock.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {

std::shared_ptr<const KWAnalyticsModel> KWTVPipViewProvider::analyticsTimestampWithStart(platform::WallTime) {
  return nullptr;
}

std::shared_ptr<const KWAnalyticsModel> KWTVPipViewProvider::tournamentRecordWithStart(
    platform::WallTime start, const std::function<std::optional<uint32_t>()>& portalGameID) const {
  if (!tournamentMatchID_) return nullptr;
  auto record = std::make_shared<KWAnalyticsTournamentPIPTimestamp>(start, platform::clock().now());
  record->setGameID(portalGameID ? portalGameID().value_or(0) : 0);
  record->setMatchID(*tournamentMatchID_);
  return record;
}

}  // namespace tolvan
