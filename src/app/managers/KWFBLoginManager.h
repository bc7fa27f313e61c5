#pragma once
// The manager of Facebook login: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWFBLoginManager : public KWManager {
 public:
  explicit KWFBLoginManager(KWClientStream& stream) : KWManager(stream, "KWFBLoginManager") {}
};

}  // namespace tolvan
