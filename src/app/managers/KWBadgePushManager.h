#pragma once
// The manager of badges: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWBadgePushManager : public KWManager {
 public:
  explicit KWBadgePushManager(KWClientStream& stream) : KWManager(stream, "KWBadgePushManager") {}
};

}  // namespace tolvan
