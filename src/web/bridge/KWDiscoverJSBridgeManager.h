#pragma once
// The manager of the web pages' script bridge: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWDiscoverJSBridgeManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWDiscoverJSBridgeManager(KWClientStream& stream)
      : KWManager(stream, "KWDiscoverJSBridgeManager") {}
};

}  // namespace tolvan
