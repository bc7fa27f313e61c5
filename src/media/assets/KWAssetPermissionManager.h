#pragma once
// The photo-library permission (the hub's managerAssetPermission): asks the
// person when nobody has yet, and answers whether full access resulted.
// Restricted, denied and limited access all count as no access.

#include <functional>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWAssetPermissionManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAssetPermissionManager(KWClientStream& stream) : KWManager(stream, "KWAssetPermissionManager") {}

  // `completion` runs once on the main loop: true only for full access.
  static void requestPhotoPermissionOnCompletion(std::function<void(bool granted)> completion);
};

}  // namespace tolvan
