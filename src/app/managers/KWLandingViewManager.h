#pragma once
// The manager of the landing game: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWLandingViewManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWLandingViewManager(KWClientStream& stream) : KWManager(stream, "KWLandingViewManager") {}
};

}  // namespace tolvan
