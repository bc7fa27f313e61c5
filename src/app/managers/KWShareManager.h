#pragma once
// The manager of sharing: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWShareManager : public KWManager {
 public:
  explicit KWShareManager(KWClientStream& stream) : KWManager(stream, "KWShareManager") {}
};

}  // namespace tolvan
