#pragma once
// The manager of photo-library permission: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWAssetPermissionManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAssetPermissionManager(KWClientStream& stream) : KWManager(stream, "KWAssetPermissionManager") {}
};

}  // namespace tolvan
