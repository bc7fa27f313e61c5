#pragma once
// The manager of buddy tags: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWTagManager : public KWManager {
 public:
  explicit KWTagManager(KWClientStream& stream) : KWManager(stream, "KWTagManager") {}
};

}  // namespace tolvan
