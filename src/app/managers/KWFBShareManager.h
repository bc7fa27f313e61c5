#pragma once
// The manager of Facebook sharing: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWFBShareManager : public KWManager {
 public:
  explicit KWFBShareManager(KWClientStream& stream) : KWManager(stream, "KWFBShareManager") {}
};

}  // namespace tolvan
