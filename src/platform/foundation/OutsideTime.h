#pragma once
// Moments from outside counts: a server's expiry, a calendar's date. A
// WallTime holds about the years 1678 to 2262 in nanoseconds, so a count past
// that would wrap around (undefined behaviour, then a date in another
// century): these never do.

#include <chrono>
#include <optional>

#include "platform/foundation/Clock.h"

namespace platform {

// `base` moved by `offset`, held to the earliest or latest moment a WallTime
// holds: a cookie's "Max-Age=10^12" or its expiry in the year 9999 is the
// latest moment.
WallTime wallTimeClamped(WallTime base, std::chrono::seconds offset);

// The moment `milliseconds` after 1970 (ICU's dates count so), its fraction
// dropped; none where a WallTime cannot hold it, or for no number.
std::optional<WallTime> wallTimeFromMilliseconds(double milliseconds);

}  // namespace platform
