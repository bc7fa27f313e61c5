/*
 * Both limits are computed by signed 64-bit subtraction and then clamped into uint32_t.
 */
#include "contacts/KWDiscussionLimits.h"

#include <algorithm>
#include <limits>

namespace tolvan {

namespace {
uint32_t clampedCount(int64_t n) {
  return static_cast<uint32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<uint32_t>::max()));
}
}  // namespace

std::optional<uint32_t> kwDiscussionRoomLeft(int64_t capacity, int64_t memberCount) {
  if (capacity == 0) return std::nullopt;
  // A negative member count is taken as 0, so it cannot raise the room above the capacity.
  return clampedCount(capacity - std::max<int64_t>(0, memberCount));
}

uint32_t kwNewDiscussionPickLimit(int64_t memberLimit) {
  return clampedCount(std::max<int64_t>(1, memberLimit) - 1);
}

}  // namespace tolvan
