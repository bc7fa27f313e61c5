#pragma once
// The manager of the lucky draw: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWLuckyDrawManager : public KWManager {
 public:
  explicit KWLuckyDrawManager(KWClientStream& stream) : KWManager(stream, "KWLuckyDrawManager") {}
};

}  // namespace tolvan
