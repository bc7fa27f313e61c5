#pragma once
// The manager of search: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWSearchManager : public KWManager {
 public:
  explicit KWSearchManager(KWClientStream& stream) : KWManager(stream, "KWSearchManager") {}
};

}  // namespace tolvan
