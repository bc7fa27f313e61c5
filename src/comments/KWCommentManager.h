#pragma once
// The manager of comments: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWCommentManager : public KWManager {
 public:
  explicit KWCommentManager(KWClientStream& stream) : KWManager(stream, "KWCommentManager") {}
};

}  // namespace tolvan
