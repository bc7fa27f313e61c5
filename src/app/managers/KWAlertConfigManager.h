#pragma once
// The manager of version alerts: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWAlertConfigManager : public KWManager {
 public:
  explicit KWAlertConfigManager(KWClientStream& stream) : KWManager(stream, "KWAlertConfigManager") {}
};

}  // namespace tolvan
