#pragma once
// The manager of video-sharing upload: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWVideoSharingManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWVideoSharingManager(KWClientStream& stream) : KWManager(stream, "KWVideoSharingManager") {}
};

}  // namespace tolvan
