#pragma once
// The manager of remembered logins: lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"

namespace tolvan {

class KWLoginRememberManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWLoginRememberManager(KWClientStream& stream) : KWManager(stream, "KWLoginRememberManager") {}
};

}  // namespace tolvan
