#pragma once
// Push notifications: receives the push token or the failure to get one.
// Lives as long as the hub. Its feature fills it in.

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace tolvan {

class KWAPNManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWAPNManager(KWClientStream& stream) : KWManager(stream, "KWAPNManager") {}

  virtual void didRegisterForRemoteNotifications(const platform::Bytes& /*deviceToken*/) {}
  virtual void didFailRegisterForRemoteNotifications(const platform::Error& /*error*/) {}
};

}  // namespace tolvan
