#pragma once
// The manager of file upload and download: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWFileClientManager : public KWManager {
 public:
  explicit KWFileClientManager(KWClientStream& stream) : KWManager(stream, "KWFileClientManager") {}
};

}  // namespace tolvan
