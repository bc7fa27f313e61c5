#pragma once
// The manager of live TV stream-quality reports: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class TVQoSManager : public KWManager, public KWNonSessionManager {
 public:
  explicit TVQoSManager(KWClientStream& stream) : KWManager(stream, "TVQoSManager") {}
};

}  // namespace tolvan
