#pragma once
// The notification centre of this machine: the user's answer to the
// permission request is given up front (a setting of the deployment, or the
// test), and the push token is the device's own: 32 random bytes made at the
// first registration and kept in a file (mode 0600) so that the next launch
// hands out the same one. Without a token file, or when told so, the
// registration fails as on a device without a push service.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/notifications/LocalNotificationSink.h"
#include "platform/notifications/NotificationCenter.h"

namespace platform::notifications {

class StandInNotificationCenter : public NotificationCenter,
                                  public std::enable_shared_from_this<StandInNotificationCenter> {
 public:
  struct Options {
    // The user's answer to the permission request.
    bool permissionGranted = true;
    // Where the device's token is kept; empty: no push service.
    std::filesystem::path tokenFile;
  };

  explicit StandInNotificationCenter(Options options) : options_(std::move(options)) {}
  ~StandInNotificationCenter() override;

  void requestAuthorization(unsigned options, AuthorizationHandler handler) override;
  void getNotificationSettings(SettingsHandler handler) override;
  void registerForRemoteNotifications(TokenHandler onToken, FailureHandler onFailure) override;
  NotificationSettings currentSettings() const override;

  // Local notifications are kept in order and handed to the sink (the
  // app shows them on the desktop or logs them).
  void presentLocalNotificationNow(const LocalNotification& notification) override;
  void cancelLocalNotifications(const std::string& owner) override;
  // Pending ones are shown (as presentLocalNotificationNow) when the clock
  // reaches their fire date.
  void scheduleLocalNotification(const LocalNotification& notification) override;
  std::vector<LocalNotification> pendingLocalNotifications() const override { return pending_; }
  void cancelPendingLocalNotifications(const std::function<bool(const LocalNotification&)>& match) override;
  void setApplicationIconBadgeNumber(int64_t number) override { badge_ = number; }
  int64_t applicationIconBadgeNumber() const override { return badge_; }
  const std::vector<LocalNotification>& localNotifications() const { return local_; }
  // Where delivered notifications show; cancelling an owner's withdraws
  // them there too. None: they are only kept.
  void setSink(std::shared_ptr<LocalNotificationSink> sink) { sink_ = std::move(sink); }

  int authorizationRequests() const { return authorizationRequests_; }
  // Tests: the token the next registration hands out (replaces the kept one).
  void setToken(Bytes token) { token_ = std::move(token); }

 private:
  std::optional<Bytes> deviceToken();
  void armTimer();
  void fireDue();

  Options options_;
  std::optional<Bytes> token_;
  int authorizationRequests_ = 0;
  AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
  unsigned allowed_ = 0;
  std::vector<LocalNotification> local_;
  std::vector<LocalNotification> pending_;
  std::shared_ptr<Timer> timer_;
  std::shared_ptr<LocalNotificationSink> sink_;
  int64_t badge_ = 0;
};

}  // namespace platform::notifications
