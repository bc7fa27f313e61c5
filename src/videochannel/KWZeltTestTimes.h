#pragma once
// Test-only: a wall time from a UTC calendar date and time of day, as the
// video site's and the partner's answers write their times.

#include <chrono>

#include "platform/foundation/Clock.h"

namespace tolvan::testing {

inline platform::WallTime utc(int y, int m, int d, int h = 0, int min = 0) {
  using namespace std::chrono;
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
}

}  // namespace tolvan::testing
