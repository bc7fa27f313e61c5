#pragma once
// The manager of record versions: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWVersionsManager : public KWManager {
 public:
  explicit KWVersionsManager(KWClientStream& stream) : KWManager(stream, "KWVersionsManager") {}
};

}  // namespace tolvan
