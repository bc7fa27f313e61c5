#pragma once
// The root UI manager: installs the root screens for the session type.
// Lives as long as the hub. Its feature fills in the stacks; until then a
// reset is only counted.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"
#include <cstdint>
#include <optional>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWUIManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWUIManager(KWClientStream& stream) : KWManager(stream, "KWUIManager") {}

  virtual void resetRootViewController() { ++resetCount_; }
  // The game of the current portal stack; none while another stack (or, until
  // the portal stacks come, any stack) is shown.
  virtual std::optional<uint32_t> portalGameID() const { return std::nullopt; }
  int resetCount() const { return resetCount_; }

 private:
  int resetCount_ = 0;
};

}  // namespace tolvan
