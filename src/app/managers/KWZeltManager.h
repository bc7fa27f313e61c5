#pragma once
// The manager of the esports video channel: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWZeltManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWZeltManager(KWClientStream& stream) : KWManager(stream, "KWZeltManager") {}
};

}  // namespace tolvan
