#pragma once
// The manager of the game catalogue: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWGameManager : public KWManager {
 public:
  explicit KWGameManager(KWClientStream& stream) : KWManager(stream, "KWGameManager") {}
};

}  // namespace tolvan
