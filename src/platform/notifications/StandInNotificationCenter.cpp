/*
 * Answers permission and push registration from preset options, and delivers local notifications
 * through a list and an optional sink. Handlers are posted to the main loop, while the state
 * behind their answers is settled during the call itself. Scheduled notifications wait in pending_
 * under a single timer; when it fires, the due ones take the same path as immediate ones and the
 * timer is armed again for the rest. Whatever changes pending_ has to call armTimer() afterwards.
 */
#include "platform/notifications/StandInNotificationCenter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"

namespace platform::notifications {
namespace {

constexpr size_t kTokenSize = 32;

NotificationSetting settingFor(unsigned allowed, unsigned bit) {
  return (allowed & bit) ? NotificationSetting::Enabled : NotificationSetting::Disabled;
}

}  // namespace

void StandInNotificationCenter::requestAuthorization(unsigned options, AuthorizationHandler handler) {
  ++authorizationRequests_;
  // The user answers once; later requests get the same answer without asking.
  if (status_ == AuthorizationStatus::NotDetermined) {
    // The status changes here, before the handler runs, so currentSettings() called right after a
    // request already shows the answer.
    status_ = options_.permissionGranted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    // Unknown bits are dropped: a request for 13 (1 + 4 + 8) stores 5, so badge and alert read
    // Enabled and sound reads Disabled.
    allowed_ = options_.permissionGranted
                   ? (options & (kAuthorizationBadge | kAuthorizationSound | kAuthorizationAlert))
                   : 0;
  }
  const bool granted = status_ == AuthorizationStatus::Authorized;
  dispatchMain([handler = std::move(handler), granted] {
    if (handler) handler(granted, std::nullopt);
  });
}

NotificationSettings StandInNotificationCenter::currentSettings() const {
  NotificationSettings settings;
  settings.authorizationStatus = status_;
  // Before the first request all three settings stay NotSupported, not Disabled.
  if (status_ == AuthorizationStatus::NotDetermined) return settings;
  settings.alertSetting = settingFor(allowed_, kAuthorizationAlert);
  settings.soundSetting = settingFor(allowed_, kAuthorizationSound);
  settings.badgeSetting = settingFor(allowed_, kAuthorizationBadge);
  return settings;
}

void StandInNotificationCenter::getNotificationSettings(SettingsHandler handler) {
  // The settings are captured at the time of the call; a permission answer given before the
  // handler runs doesn't change them.
  dispatchMain([handler = std::move(handler), settings = currentSettings()] {
    if (handler) handler(settings);
  });
}

std::optional<Bytes> StandInNotificationCenter::deviceToken() {
  // A token already in memory wins over the file, which is how setToken() takes effect even
  // without a token file.
  if (token_) return token_;
  if (options_.tokenFile.empty()) return std::nullopt;
  // A kept file of any size other than 32 bytes is ignored and replaced by a new token below.
  if (auto kept = readFile(options_.tokenFile); kept && kept->size() == kTokenSize) {
    token_ = Bytes(kept->begin(), kept->end());
    return token_;
  }
  Bytes fresh = randomBytes(kTokenSize);
  std::error_code ec;
  std::filesystem::create_directories(options_.tokenFile.parent_path(), ec);
  // token_ is set only once the file is written. After a failed write this registration fails, and
  // the next one tries again with new bytes.
  if (!writeFileAtomically(options_.tokenFile, fresh, 0600).ok()) return std::nullopt;
  token_ = std::move(fresh);
  return token_;
}

void StandInNotificationCenter::registerForRemoteNotifications(TokenHandler onToken,
                                                               FailureHandler onFailure) {
  auto token = deviceToken();
  dispatchMain([token, onToken = std::move(onToken), onFailure = std::move(onFailure)] {
    if (token) {
      if (onToken) onToken(*token);
    } else if (onFailure) {
      onFailure(Error(kCocoaErrorDomain, kRemoteNotificationsNotSupported,
                      {{"NSLocalizedDescription", "remote notifications are not supported on this device"}}));
    }
  });
}

void StandInNotificationCenter::presentLocalNotificationNow(const LocalNotification& notification) {
  local_.push_back(notification);
  if (sink_) sink_->present(notification);
}

void StandInNotificationCenter::cancelLocalNotifications(const std::string& owner) {
  std::erase_if(local_, [&](const LocalNotification& n) { return n.owner == owner; });
  if (sink_) sink_->withdraw(owner);
}

StandInNotificationCenter::~StandInNotificationCenter() {
  if (timer_) timer_->invalidate();
}

void StandInNotificationCenter::scheduleLocalNotification(const LocalNotification& notification) {
  pending_.push_back(notification);
  armTimer();
}

void StandInNotificationCenter::cancelPendingLocalNotifications(
    const std::function<bool(const LocalNotification&)>& match) {
  // The cancelled notification may be the one the timer was set for, so the timer is set anew.
  std::erase_if(pending_, match);
  armTimer();
}

// One timer, for the earliest pending notification.
void StandInNotificationCenter::armTimer() {
  // The old timer goes first, so at most one is live, and none when nothing is pending.
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (pending_.empty()) return;
  // With notifications due at 10:05 and 10:02 the timer is set for 10:02; fireDue() then arms it
  // for 10:05.
  WallTime earliest = WallTime::max();
  for (const auto& n : pending_) earliest = std::min(earliest, n.fireDate.value_or(WallTime::min()));
  const Duration delay = std::max<Duration>(
      Duration::zero(), std::chrono::duration_cast<Duration>(earliest - platform::clock().now()));
  // Bound weakly: a centre made and dropped by a test leaves no timer behind.
  timer_ = Timer::scheduled(delay, false, [weak = platform::weakSelf(this)](Timer&) {
    if (auto me = weak.lock()) me->fireDue();
  });
}

void StandInNotificationCenter::fireDue() {
  const WallTime now = platform::clock().now();
  // Due notifications leave pending_ before any is presented, so a sink that schedules or cancels
  // from present() can't upset the loop over pending_. They are shown in the order scheduled, even
  // if a later one had the earlier fire date.
  std::vector<LocalNotification> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->fireDate.value_or(WallTime::min()) <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& n : due) presentLocalNotificationNow(n);
  armTimer();
}

}  // namespace platform::notifications
