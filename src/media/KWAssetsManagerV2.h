#pragma once
// The manager of photo-library assets, newer form: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWAssetsManagerV2 : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAssetsManagerV2(KWClientStream& stream) : KWManager(stream, "KWAssetsManagerV2") {}
};

}  // namespace tolvan
