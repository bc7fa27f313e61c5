#pragma once
// The manager of feature toggles: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWToggleManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWToggleManager(KWClientStream& stream) : KWManager(stream, "KWToggleManager") {}
};

}  // namespace tolvan
