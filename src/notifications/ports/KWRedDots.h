#pragma once
// The red dots of the session, as a feature marks its own seen. The
// session's red-dot manager provides it.

#include <optional>
#include <string>

namespace tolvan {

class KWRedDots {
 public:
  virtual ~KWRedDots() = default;
  virtual bool shouldShowRedDotWithId(const std::optional<std::string>& id) = 0;
  // Marks it seen; `broadcast` tells the red-dot listeners. False when it
  // was not showing.
  virtual bool clearRedDotWithId(const std::optional<std::string>& id, bool broadcast) = 0;
};

}  // namespace tolvan
