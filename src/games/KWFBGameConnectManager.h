#pragma once
// The manager of Facebook game connect: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWFBGameConnectManager : public KWManager {
 public:
  explicit KWFBGameConnectManager(KWClientStream& stream) : KWManager(stream, "KWFBGameConnectManager") {}
};

}  // namespace tolvan
