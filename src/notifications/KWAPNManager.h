#pragma once
// Push notifications: receives the push token or the failure to get one, and
// withdraws the token on the messenger server when the user logs out.
// Lives as long as the hub. Its feature fills in the rest (registering the
// token after a login, the notifications themselves).

#include <functional>
#include <string>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace tolvan {

class KWAPNManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr std::uint32_t kCmdNotifyTokenSet = 365;
  static constexpr std::uint32_t kNotifyTokenTypeAPNS = 4097;
  static constexpr std::uint32_t kNotifyTokenStatusInvalid = 2;

  // The app's device token (32 hexadecimal digits), which the assembly reads
  // from the app manager above this folder; asked each time a request is
  // built, since the push manager is made before the app manager.
  using DeviceTokenGetter = std::function<std::string()>;

  KWAPNManager(KWClientStream& stream, DeviceTokenGetter deviceToken)
      : KWManager(stream, "KWAPNManager"), deviceToken_(std::move(deviceToken)) {}

  // The token exactly as the system delivered it.
  virtual void didRegisterForRemoteNotifications(const platform::Bytes& deviceToken) {
    pushToken_ = deviceToken;
  }
  virtual void didFailRegisterForRemoteNotifications(const platform::Error& /*error*/) {}
  const platform::Bytes& pushToken() const { return pushToken_; }

  // Tells the messenger server that this device's push token no longer
  // receives notifications (command 365, status invalid). Nothing is sent
  // without a token or without a session connection; no reply is awaited.
  virtual void requestInvalidateAPNSToken();

 private:
  DeviceTokenGetter deviceToken_;
  platform::Bytes pushToken_;
};

}  // namespace tolvan
