#pragma once
// The manager of buddies: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWBuddyManager : public KWManager {
 public:
  explicit KWBuddyManager(KWClientStream& stream) : KWManager(stream, "KWBuddyManager") {}
};

}  // namespace tolvan
