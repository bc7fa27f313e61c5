#pragma once
// The manager of game assistant pages: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWGameAssistManager : public KWManager {
 public:
  explicit KWGameAssistManager(KWClientStream& stream) : KWManager(stream, "KWGameAssistManager") {}
};

}  // namespace tolvan
