#pragma once
// The red dots of the session, as a feature raises its own and marks it
// seen. The session's red-dot manager (notifications/) provides it; it sits
// here, below every feature, because the features' own managers, which
// raise their dots, sit below the notifications.

#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWRedDots {
 public:
  virtual ~KWRedDots() = default;
  virtual bool shouldShowRedDotWithId(const std::optional<std::string>& id) = 0;
  // Marks it seen; `broadcast` tells the red-dot listeners. False when it
  // was not showing.
  virtual bool clearRedDotWithId(const std::optional<std::string>& id, bool broadcast) = 0;
  // News under the id made at `createdAt` (a dot the user has seen since
  // stays down).
  virtual void raiseRedDot(const std::string& id, platform::WallTime createdAt) = 0;
};

}  // namespace tolvan
