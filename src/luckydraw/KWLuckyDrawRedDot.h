#pragma once
// Where the lucky draw raises its red dot: when the user's cooldown ends,
// the next spin waits behind the Me tab's row. Declared here, provided by
// the feature's module over the session's red dots; an app without them
// raises nothing.

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWLuckyDrawRedDot {
 public:
  virtual ~KWLuckyDrawRedDot() = default;
  // The cooldown ended at `endedAt`: news of that moment (a dot the user
  // has seen since stays down).
  virtual void raiseLuckyDrawRedDotForCoolDownEndedAt(platform::WallTime endedAt) = 0;
};

}  // namespace tolvan
