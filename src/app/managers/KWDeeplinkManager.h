#pragma once
// The manager of deep links: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWDeeplinkManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWDeeplinkManager(KWClientStream& stream) : KWManager(stream, "KWDeeplinkManager") {}
};

}  // namespace tolvan
