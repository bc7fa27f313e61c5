#pragma once
// The manager of media download and upload: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWMediaManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWMediaManager(KWClientStream& stream) : KWManager(stream, "KWMediaManager") {}
};

}  // namespace tolvan
