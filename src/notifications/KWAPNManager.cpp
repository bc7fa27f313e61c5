#include "notifications/KWAPNManager.h"

#include "app/core/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/MoxTCPClient.h"
#include "protocol/MoxDataMessageNotifyTokenSetRequest.h"
#include "ui/language/KWLanguage.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {
KWLogSource logSource(const KWAPNManager* self) {
  return KWLogSource::instance("KWAPNManager", self);
}
}  // namespace

void KWAPNManager::streamDidLoadNonSessionManager() {
  auto login = stream().managerLogin();
  if (!login) return;
  auto weak = weakSelf(this);
  // Fires at once when already logged in, then at every later TCP login.
  listening_ = true;
  loginSubscription_ = login->onTCPLogin().subscribeNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->sendToken(kNotifyTokenStatusValid);
  });
}

void KWAPNManager::didRegisterForRemoteNotifications(const platform::Bytes& deviceToken) {
  pushToken_ = deviceToken;
  auto login = stream().managerLogin();
  if (listening_ && login && login->isTCPLoggedIn()) sendToken(kNotifyTokenStatusValid);
}

void KWAPNManager::didFailRegisterForRemoteNotifications(const platform::Error& error) {
  KWLog::KWLogInfoSelf(logSource(this), "didFailRegisterForRemoteNotifications:", 1,
                       "Unable to register remote notification:%@", error.describe());
}

void KWAPNManager::requestInvalidateAPNSToken() {
  sendToken(kNotifyTokenStatusInvalid);
}

void KWAPNManager::sendToken(std::uint32_t status) {
  if (pushToken_.empty()) return;
  auto client = stream().moxTCPClient();
  if (!client || !client->isConnected()) return;
  auto request = std::make_shared<MoxDataMessageNotifyTokenSetRequest>();
  if (deviceToken_) request->setDeviceId(deviceToken_());
  request->setNotifyTokenType(kNotifyTokenTypeAPNS);
  request->setNotifyToken(std::vector<std::uint8_t>(pushToken_.begin(), pushToken_.end()));
  if (auto language = KWLanguage::sharedInstance()) request->setLanguage(language->currentLanguageCode());
  request->setStatus(status);
  (void)client->sendPacketWithCommand(kCmdNotifyTokenSet, request);
}

}  // namespace tolvan
