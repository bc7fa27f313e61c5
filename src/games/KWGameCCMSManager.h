#pragma once
// The manager of game content: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWGameCCMSManager : public KWManager {
 public:
  explicit KWGameCCMSManager(KWClientStream& stream) : KWManager(stream, "KWGameCCMSManager") {}
};

}  // namespace tolvan
