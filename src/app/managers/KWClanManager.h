#pragma once
// The manager of clans: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWClanManager : public KWManager {
 public:
  explicit KWClanManager(KWClientStream& stream) : KWManager(stream, "KWClanManager") {}
};

}  // namespace tolvan
