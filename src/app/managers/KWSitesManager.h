#pragma once
// The manager of the sites registry: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWSitesManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWSitesManager(KWClientStream& stream) : KWManager(stream, "KWSitesManager") {}
};

}  // namespace tolvan
