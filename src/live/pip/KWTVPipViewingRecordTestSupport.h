#pragma once
// A viewing record for the picture-in-picture tests: remembers the span and
// the portal's game it was asked with and answers a record naming the game.

#include <memory>
#include <optional>

#include "live/pip/KWTVPipViewingRecord.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {

class KWTVPipTestViewingRecord : public KWTVPipViewingRecord {
 public:
  struct Asked {
    platform::WallTime start;
    platform::WallTime end;
    uint32_t portalGameID = 0;
  };
  std::shared_ptr<const KWAnalyticsModel> recordFrom(platform::WallTime start, platform::WallTime end,
                                                     uint32_t portalGameID) const override {
    asked = Asked{start, end, portalGameID};
    return std::make_shared<KWAnalyticsWithGameID>(portalGameID, "clip_view");
  }
  mutable std::optional<Asked> asked;
};

}  // namespace tolvan::testing
