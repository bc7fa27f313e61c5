#pragma once
// The manager of discussions: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWDiscussionManager : public KWManager {
 public:
  explicit KWDiscussionManager(KWClientStream& stream) : KWManager(stream, "KWDiscussionManager") {}
};

}  // namespace tolvan
