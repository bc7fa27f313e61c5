#pragma once
// The manager of mobile-number sign-up: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWSignupManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWSignupManager(KWClientStream& stream) : KWManager(stream, "KWSignupManager") {}
};

}  // namespace tolvan
