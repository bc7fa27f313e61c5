#pragma once
// The notification centre: asks the user whether the app may show
// notifications, answers what the user allowed (alerts, sounds, badges), and
// registers the device for remote notifications, handing out its push token.
// Every answer arrives later on the main loop, exactly once.
//
// `shared()` is what the app asks. Until the assembly installs a centre it is
// one without a push service: the permission is never granted and the
// registration fails (kCocoaErrorDomain, kRemoteNotificationsNotSupported).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

namespace platform::notifications {

// The option bits of an authorization request.
inline constexpr unsigned kAuthorizationBadge = 1;
inline constexpr unsigned kAuthorizationSound = 2;
inline constexpr unsigned kAuthorizationAlert = 4;

// The registration failure of a device without a push service.
inline constexpr int64_t kRemoteNotificationsNotSupported = 3010;

// A notification the app raises itself, shown at once. `owner` names the
// feature that raised it, so that a feature clears only its own.
struct LocalNotification {
  std::string alertBody;
  std::optional<std::string> soundName;  // none: silent
  std::string userInfoJSON;              // the user information, as JSON text
  std::string owner;
  // When a scheduled notification is shown; none: at once.
  std::optional<WallTime> fireDate;
};
inline constexpr const char* kDefaultSoundName = "default";

enum class AuthorizationStatus { NotDetermined = 0, Denied = 1, Authorized = 2 };
enum class NotificationSetting { NotSupported = 0, Disabled = 1, Enabled = 2 };

struct NotificationSettings {
  AuthorizationStatus authorizationStatus = AuthorizationStatus::NotDetermined;
  NotificationSetting alertSetting = NotificationSetting::NotSupported;
  NotificationSetting soundSetting = NotificationSetting::NotSupported;
  NotificationSetting badgeSetting = NotificationSetting::NotSupported;
  // The option bits the user allowed.
  unsigned allowedTypes() const;
};

class NotificationCenter {
 public:
  using AuthorizationHandler = std::function<void(bool granted, const std::optional<Error>& error)>;
  using SettingsHandler = std::function<void(const NotificationSettings& settings)>;
  using TokenHandler = std::function<void(const Bytes& token)>;
  using FailureHandler = std::function<void(const Error& error)>;

  virtual ~NotificationCenter() = default;

  virtual void requestAuthorization(unsigned options, AuthorizationHandler handler) = 0;
  virtual void getNotificationSettings(SettingsHandler handler) = 0;
  virtual void registerForRemoteNotifications(TokenHandler onToken, FailureHandler onFailure) = 0;
  // What the user allowed, known without asking (main loop).
  virtual NotificationSettings currentSettings() const = 0;

  // Local notifications and the icon badge (main loop). A centre without
  // them shows nothing.
  virtual void presentLocalNotificationNow(const LocalNotification& /*notification*/) {}
  // Removes the delivered and scheduled notifications of one owner only.
  virtual void cancelLocalNotifications(const std::string& /*owner*/) {}
  // Scheduled local notifications (main loop): each is shown at its
  // `fireDate` and pending until then, in the order scheduled.
  virtual void scheduleLocalNotification(const LocalNotification& /*notification*/) {}
  virtual std::vector<LocalNotification> pendingLocalNotifications() const { return {}; }
  // Cancels the pending notifications `match` picks.
  virtual void cancelPendingLocalNotifications(
      const std::function<bool(const LocalNotification&)>& /*match*/) {}
  virtual void setApplicationIconBadgeNumber(int64_t /*number*/) {}
  virtual int64_t applicationIconBadgeNumber() const { return 0; }

  static std::shared_ptr<NotificationCenter> shared();
  // Null puts the centre without a push service back.
  static void setShared(std::shared_ptr<NotificationCenter> center);
};

}  // namespace platform::notifications
