/*
 * Gives providers a default of no viewing analytics, and a helper with which a subclass can turn
 * its stored viewing record into one ending now.
 */
#include "live/pip/KWTVPipViewProvider.h"

#include "platform/foundation/Clock.h"

namespace tolvan {

std::shared_ptr<const KWAnalyticsModel> KWTVPipViewProvider::analyticsTimestampWithStart(platform::WallTime) {
  return nullptr;
}

std::shared_ptr<const KWAnalyticsModel> KWTVPipViewProvider::viewingRecordWithStart(
    platform::WallTime start, const std::function<std::optional<uint32_t>()>& portalGameID) const {
  if (!viewingRecord_) return nullptr;
  // An empty callback and a callback that answers nothing both give game 0.
  return viewingRecord_->recordFrom(start, platform::clock().now(),
                                    portalGameID ? portalGameID().value_or(0) : 0);
}

}  // namespace tolvan
