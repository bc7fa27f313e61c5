#pragma once
// When a viewer is reminded that a channel subscription runs out: at most
// one alert a day per channel; on the expiry day ("today"), one to three
// days before (the number of days), and once after the expiry (an expired
// subscription is announced only while no alert was recorded after it).
// Days are counted on the local calendar.

#include <cstdint>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/ui/AttributedString.h"

namespace tolvan {

struct KWTVSubscriptionReminder {
  enum class Kind { none, expired, today, days };
  Kind kind = Kind::none;
  int64_t days = 0;  // for `days`: 1 to 3

  // What to show now for a subscription with this expiry, given when the
  // channel's alert was last shown.
  static KWTVSubscriptionReminder forExpiry(platform::WallTime expiry, platform::WallTime now,
                                            std::optional<platform::WallTime> lastShown);
  // The alert's message in the popover theme, the inserted word or number
  // in the live action colour.
  platform::ui::AttributedString content() const;
};

}  // namespace tolvan
