#pragma once
// The manager of script UI scheduling: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWSchedulingManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWSchedulingManager(KWClientStream& stream) : KWManager(stream, "KWSchedulingManager") {}
};

}  // namespace tolvan
