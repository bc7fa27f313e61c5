#pragma once
// The manager of server-synced user settings: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWUserSettingManager : public KWManager {
 public:
  explicit KWUserSettingManager(KWClientStream& stream) : KWManager(stream, "KWUserSettingManager") {}
};

}  // namespace tolvan
