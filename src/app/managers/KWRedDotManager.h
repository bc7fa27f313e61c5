#pragma once
// The manager of red dots: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWRedDotManager : public KWManager {
 public:
  explicit KWRedDotManager(KWClientStream& stream) : KWManager(stream, "KWRedDotManager") {}
};

}  // namespace tolvan
