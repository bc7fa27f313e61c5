#pragma once
// The manager of game shares: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWGameShareManager : public KWManager {
 public:
  explicit KWGameShareManager(KWClientStream& stream) : KWManager(stream, "KWGameShareManager") {}
};

}  // namespace tolvan
