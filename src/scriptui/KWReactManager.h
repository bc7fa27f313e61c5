#pragma once
// The manager of the script UI host: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWReactManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWReactManager(KWClientStream& stream) : KWManager(stream, "KWReactManager") {}
};

}  // namespace tolvan
