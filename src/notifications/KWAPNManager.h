#pragma once
// Push notifications: receives the push token or the failure to get one,
// tells the messenger server the token, the language and "valid" after every
// TCP login and whenever a new token arrives (command 365), and withdraws it
// ("invalid") when the user logs out. Lives as long as the hub.

#include <functional>
#include <string>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace tolvan {

class KWAPNManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr std::uint32_t kCmdNotifyTokenSet = 365;
  static constexpr std::uint32_t kNotifyTokenTypeAPNS = 4097;
  static constexpr std::uint32_t kNotifyTokenStatusValid = 1;
  static constexpr std::uint32_t kNotifyTokenStatusInvalid = 2;

  // The app's device token (32 hexadecimal digits), which the assembly reads
  // from the app manager above this folder; asked each time a request is
  // built, since the push manager is made before the app manager.
  using DeviceTokenGetter = std::function<std::string()>;

  KWAPNManager(KWClientStream& stream, DeviceTokenGetter deviceToken)
      : KWManager(stream, "KWAPNManager"), deviceToken_(std::move(deviceToken)) {}

  // Sends the token after every TCP login from now on.
  void streamDidLoadNonSessionManager() override;

  // The token exactly as the system delivered it; sent at once when the
  // messenger connection is logged in.
  virtual void didRegisterForRemoteNotifications(const platform::Bytes& deviceToken);
  virtual void didFailRegisterForRemoteNotifications(const platform::Error& error);
  const platform::Bytes& pushToken() const { return pushToken_; }

  // Tells the messenger server that this device's push token no longer
  // receives notifications (command 365, status invalid). Nothing is sent
  // without a token or without a session connection; no reply is awaited.
  virtual void requestInvalidateAPNSToken();

 private:
  // Command 365 with the stored token; no reply is awaited.
  void sendToken(std::uint32_t status);
  DeviceTokenGetter deviceToken_;
  platform::Bytes pushToken_;
  bool listening_ = false;
  rx::Subscription loginSubscription_;
};

}  // namespace tolvan
