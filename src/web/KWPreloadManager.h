#pragma once
// The manager of web page preloading: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWPreloadManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWPreloadManager(KWClientStream& stream) : KWManager(stream, "KWPreloadManager") {}
};

}  // namespace tolvan
