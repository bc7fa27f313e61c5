#pragma once
// The manager of the emoticon store: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWEmoticonManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWEmoticonManager(KWClientStream& stream) : KWManager(stream, "KWEmoticonManager") {}
};

}  // namespace tolvan
