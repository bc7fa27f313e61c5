/*
 * Gets the device's push token from the notification centre and keeps the messenger server
 * informed of it. Loading the manager starts registration and then subscribes to TCP logins; token
 * and login can come in either order, and whichever comes second triggers the send. The stored
 * token and the listening flag are the state these two paths share. Withdrawing the token takes
 * the same sending path with another status, while an explicit submit builds its own request and
 * hands back the reply.
 */
#include "notifications/KWAPNManager.h"

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/notifications/NotificationCenter.h"
#include "protocol/MoxDataMessageNotifyTokenSetRequest.h"
#include "ui/language/KWLanguage.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

using platform::notifications::NotificationCenter;
using platform::notifications::NotificationSetting;
using platform::notifications::NotificationSettings;

KWLogSource logSource(const KWAPNManager* self) {
  return KWLogSource::instance("KWAPNManager", self);
}

std::string currentLanguage() {
  auto language = KWLanguage::sharedInstance();
  return language ? language->currentLanguageCode() : std::string();
}

// One answer of the centre's settings, on the main loop.
rx::Signal<bool> settingQuery(std::function<bool(const NotificationSettings&)> read) {
  // The query starts on subscription, gives one value and completes. The disposable is empty, so
  // unsubscribing does not call off a query already under way.
  return rx::Signal<bool>::create([read = std::move(read)](const rx::Subscriber<bool>& s) {
    NotificationCenter::shared()->getNotificationSettings([s, read](const NotificationSettings& settings) {
      s.sendNext(read(settings));
      s.sendCompleted();
    });
    return rx::Disposable();
  });
}

}  // namespace

void KWAPNManager::streamDidLoadNonSessionManager() {
  // Registration comes before the login subscription. A token delivered during this call is only
  // stored, because listening_ is still false, and the subscription below sends it if the user is
  // already logged in.
  registerForNotifications();
  auto login = stream().manager<KWLoginManager>();
  if (!login) return;
  auto weak = platform::weakSelf(this);
  // Fires at once when already logged in, then at every later TCP login.
  listening_ = true;
  loginSubscription_ = login->onTCPLogin().subscribeNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->sendToken(kNotifyTokenStatusValid);
  });
}

void KWAPNManager::registerForNotifications() {
  auto center = NotificationCenter::shared();
  KWLog::KWLogInfoSelf(logSource(this), "registerForNotifications", KWLogLevelInfo,
                       "Registering for UserNotifications");
  using namespace platform::notifications;
  // The answer is ignored here: registration below goes ahead whether or not the user grants
  // permission, and the settings queries read the outcome later.
  center->requestAuthorization(kAuthorizationBadge | kAuthorizationSound | kAuthorizationAlert,
                               [](bool, const std::optional<platform::Error>&) {});
  KWLog::KWLogInfoSelf(logSource(this), "registerForNotifications", KWLogLevelInfo,
                       "APN : will register for remote notification");
  auto weak = platform::weakSelf(this);
  center->registerForRemoteNotifications(
      [weak](const platform::Bytes& token) {
        if (auto self = weak.lock()) self->didRegisterForRemoteNotifications(token);
      },
      [weak](const platform::Error& error) {
        if (auto self = weak.lock()) self->didFailRegisterForRemoteNotifications(error);
      });
  KWLog::KWLogInfoSelf(logSource(this), "registerForNotifications", KWLogLevelInfo,
                       "APN : actually will register for remote notification");
}

void KWAPNManager::didRegisterForRemoteNotifications(const platform::Bytes& deviceToken) {
  pushToken_ = deviceToken;
  auto login = stream().manager<KWLoginManager>();
  // Until listening_ is set, the login subscription is still to come and will send the token
  // itself; sending here too would tell the server twice.
  if (listening_ && login && login->isTCPLoggedIn()) sendToken(kNotifyTokenStatusValid);
}

void KWAPNManager::didFailRegisterForRemoteNotifications(const platform::Error& error) {
  // pushToken_ is left as it was, so a token from an earlier registration stays in use at later
  // logins.
  KWLog::KWLogInfoSelf(logSource(this), "didFailRegisterForRemoteNotifications:", 1,
                       "Unable to register remote notification:%@", error.describe());
}

void KWAPNManager::requestInvalidateAPNSToken() {
  // The stored token is kept, so the next login registers it again as valid.
  sendToken(kNotifyTokenStatusInvalid);
}

std::shared_ptr<MoxDataMessageNotifyTokenSetRequest> KWAPNManager::tokenRequest(const platform::Bytes& token,
                                                                                const std::string& language,
                                                                                std::uint32_t status) const {
  auto request = std::make_shared<MoxDataMessageNotifyTokenSetRequest>();
  if (deviceToken_) request->setDeviceId(deviceToken_());
  request->setNotifyTokenType(kNotifyTokenTypeAPNS);
  request->setNotifyToken(std::vector<std::uint8_t>(token.begin(), token.end()));
  request->setLanguage(language);
  request->setStatus(status);
  return request;
}

void KWAPNManager::sendToken(std::uint32_t status) {
  // Both tests drop the send silently. A valid token goes out again at the next TCP login, but an
  // invalidation is not retried, so it has to be requested while the connection is still up.
  if (pushToken_.empty()) return;
  auto client = stream().moxTCPClient();
  if (!client || !client->isConnected()) return;
  auto handle =
      client->sendPacketWithCommand(kCmdNotifyTokenSet, tokenRequest(pushToken_, currentLanguage(), status));
  if (status == kNotifyTokenStatusInvalid && handle)
    KWLog::KWLogInfoSelf(logSource(this), "requestInvalidateAPNSToken", KWLogLevelInfo,
                         "invalidating the apns %@", std::to_string(handle->requestID));
}

rx::Signal<rx::Unit> KWAPNManager::requestSubmitAPNS(const platform::Bytes& token,
                                                     const std::string& language) {
  // Built when called, not when subscribed, so the device id is read now. The token is not stored
  // in pushToken_: later logins keep sending the one the centre delivered.
  auto request = tokenRequest(token, language, kNotifyTokenStatusValid);
  return MoxRequest::send(
             MoxRequest::of(stream()),
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdNotifyTokenSet, request); })
      .map([](const MoxReply<MoxProtobufObject>&) { return rx::Unit(); });
}

bool KWAPNManager::hasEnabledLocalNotifications() {
  return NotificationCenter::shared()->currentSettings().allowedTypes() != 0;
}

rx::Signal<bool> KWAPNManager::hasEnabledPushNotificationAlert() const {
  return settingQuery(
      [](const NotificationSettings& s) { return s.alertSetting == NotificationSetting::Enabled; });
}

rx::Signal<bool> KWAPNManager::hasEnabledPushNotificationSound() const {
  return settingQuery(
      [](const NotificationSettings& s) { return s.soundSetting == NotificationSetting::Enabled; });
}

}  // namespace tolvan
