#pragma once
// The games the signed-in user plays, by id, as the features that offer
// something per game check them (the lucky draw spins only for a game the
// user plays). The session's game manager provides it.

#include <cstdint>
#include <vector>

#include "rx/Signal.h"

namespace tolvan {

class KWRecentGames {
 public:
  virtual ~KWRecentGames() = default;
  // The stored list, or a fresh one when forced or stale.
  virtual rx::Signal<std::vector<int64_t>> updatedUserGameIDArrForceUpdate(bool forceUpdate) = 0;
};

}  // namespace tolvan
