#pragma once
// The manager of payments: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWPaymentManager : public KWManager {
 public:
  explicit KWPaymentManager(KWClientStream& stream) : KWManager(stream, "KWPaymentManager") {}
};

}  // namespace tolvan
