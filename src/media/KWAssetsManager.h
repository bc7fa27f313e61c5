#pragma once
// The manager of photo-library assets: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWAssetsManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAssetsManager(KWClientStream& stream) : KWManager(stream, "KWAssetsManager") {}
};

}  // namespace tolvan
