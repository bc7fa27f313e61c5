#pragma once
// The manager of the older forum: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWForumManager : public KWManager {
 public:
  explicit KWForumManager(KWClientStream& stream) : KWManager(stream, "KWForumManager") {}
};

}  // namespace tolvan
