#pragma once
// The manager of forum profiles: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class ForumProfileManager : public KWManager {
 public:
  explicit ForumProfileManager(KWClientStream& stream) : KWManager(stream, "ForumProfileManager") {}
};

}  // namespace tolvan
