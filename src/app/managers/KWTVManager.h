#pragma once
// The manager of live TV channels and streams: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWTVManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWTVManager(KWClientStream& stream) : KWManager(stream, "KWTVManager") {}
};

}  // namespace tolvan
