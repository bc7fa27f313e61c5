#pragma once
// What a picture-in-picture window opened from another feature's screen
// logs when it is dismissed: that feature's record of the time watched (a
// match's viewing record). The screen that asks for the window hands it in
// its play request; the window's content asks it for the record with the
// time span and the portal's game.

#include <cstdint>
#include <memory>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWAnalyticsModel;

class KWTVPipViewingRecord {
 public:
  virtual ~KWTVPipViewingRecord() = default;
  // From `start` to `end` in the portal of `portalGameID` (0 when none is known).
  virtual std::shared_ptr<const KWAnalyticsModel> recordFrom(platform::WallTime start, platform::WallTime end,
                                                             uint32_t portalGameID) const = 0;
};

}  // namespace tolvan
