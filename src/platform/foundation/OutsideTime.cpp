/*
 * Turns outside counts into WallTime, checking each range before the arithmetic that could
 * overflow; a count out of range is clamped by one function and refused by the other.
 */
#include "platform/foundation/OutsideTime.h"

#include <cmath>
#include <cstdint>

namespace platform {

WallTime wallTimeClamped(WallTime base, std::chrono::seconds offset) {
  using Ticks = WallTime::duration;
  constexpr int64_t kTicksPerSecond = std::chrono::duration_cast<Ticks>(std::chrono::seconds(1)).count();
  constexpr int64_t kMaxSeconds = Ticks::max().count() / kTicksPerSecond;
  if (offset.count() > kMaxSeconds) return WallTime::max();
  if (offset.count() < -kMaxSeconds) return WallTime::min();
  int64_t ticks = 0;
  // After the two checks the product fits, but its sum with `base` may not. The sum can only
  // overflow in the direction of the offset, so its sign picks the end.
  if (__builtin_add_overflow(base.time_since_epoch().count(), offset.count() * kTicksPerSecond, &ticks))
    return offset.count() > 0 ? WallTime::max() : WallTime::min();
  return WallTime(Ticks(ticks));
}

std::optional<WallTime> wallTimeFromMilliseconds(double milliseconds) {
  using Ticks = WallTime::duration;
  // Whole milliseconds the ticks can hold; NaN fails the comparison too.
  constexpr int64_t kMaxMilliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(Ticks::max()).count();
  if (!(std::fabs(milliseconds) < static_cast<double>(kMaxMilliseconds))) return std::nullopt;
  // The cast drops the fraction toward zero, so -1.5 becomes -1.
  return WallTime(
      std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(static_cast<int64_t>(milliseconds))));
}

}  // namespace platform
