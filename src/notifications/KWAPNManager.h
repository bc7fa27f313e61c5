#pragma once
// Push notifications: asks the notification centre for permission (badge,
// sound, alert) and registers the device for remote notifications; keeps the
// push token the centre hands out, tells the messenger server the token, the
// language and "valid" after every TCP login and whenever a new token arrives
// (command 365), and withdraws it ("invalid") when the user logs out.
// Answers whether the user allows alerts, sounds and local notifications.
// Lives as long as the hub.

#include <functional>
#include <string>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxDataMessageNotifyTokenSetRequest;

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

  // Registers with the notification centre, then sends the token after every
  // TCP login from now on.
  void streamDidLoadNonSessionManager() override;

  // The token exactly as the centre delivered it; sent at once when the
  // messenger connection is logged in.
  virtual void didRegisterForRemoteNotifications(const platform::Bytes& deviceToken);
  virtual void didFailRegisterForRemoteNotifications(const platform::Error& error);
  const platform::Bytes& pushToken() const { return pushToken_; }

  // Tells the messenger server that this device's push token no longer
  // receives notifications (command 365, status invalid). Nothing is sent
  // without a token or without a session connection; no reply is awaited.
  virtual void requestInvalidateAPNSToken();
  // Registers `token` with `language` when subscribed; the server's reply
  // (the disconnected error at once without a connection).
  rx::Signal<rx::Unit> requestSubmitAPNS(const platform::Bytes& token, const std::string& language);

  // Whether the user allows any kind of notification.
  static bool hasEnabledLocalNotifications();
  // One answer each, delivered on the main loop, then completion.
  rx::Signal<bool> hasEnabledPushNotificationAlert() const;
  rx::Signal<bool> hasEnabledPushNotificationSound() const;

 private:
  void registerForNotifications();
  // Command 365 with the stored token; no reply is awaited.
  void sendToken(std::uint32_t status);
  std::shared_ptr<MoxDataMessageNotifyTokenSetRequest> tokenRequest(const platform::Bytes& token,
                                                                    const std::string& language,
                                                                    std::uint32_t status) const;
  DeviceTokenGetter deviceToken_;
  platform::Bytes pushToken_;
  bool listening_ = false;
  rx::Subscription loginSubscription_;
};

}  // namespace tolvan
