#pragma once
// The manager of users: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWUserManager : public KWManager {
 public:
  explicit KWUserManager(KWClientStream& stream) : KWManager(stream, "KWUserManager") {}
};

}  // namespace tolvan
