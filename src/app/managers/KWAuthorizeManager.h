#pragma once
// The manager of authorisation of other apps: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWAuthorizeManager : public KWManager {
 public:
  explicit KWAuthorizeManager(KWClientStream& stream) : KWManager(stream, "KWAuthorizeManager") {}
};

}  // namespace tolvan
