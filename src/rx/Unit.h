#pragma once
// The value of signals that only say "it happened" (timers, lifetimes, triggers).

namespace rx {

struct Unit {
  bool operator==(const Unit&) const = default;
};

inline constexpr Unit unit{};

}  // namespace rx
