#pragma once
// The solver's notion of zero: coefficients and constants closer to it than
// this are treated as zero (rounding dust of pivots).

#include <cmath>

namespace platform::ui::layout {

inline constexpr double kSolverEpsilon = 1e-8;

inline bool nearZero(double v) {
  return std::abs(v) < kSolverEpsilon;
}

}  // namespace platform::ui::layout
