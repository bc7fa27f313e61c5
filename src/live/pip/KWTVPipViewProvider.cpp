#include "live/pip/KWTVPipViewProvider.h"

namespace tolvan {

std::shared_ptr<const KWAnalyticsModel> KWTVPipViewProvider::analyticsTimestampWithStart(platform::WallTime) {
  return nullptr;
}

}  // namespace tolvan
