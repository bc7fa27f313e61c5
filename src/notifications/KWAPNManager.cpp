#include "notifications/KWAPNManager.h"

#include "app/core/KWClientStream.h"
#include "net/MoxTCPClient.h"
#include "protocol/MoxDataMessageNotifyTokenSetRequest.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

void KWAPNManager::requestInvalidateAPNSToken() {
  if (pushToken_.empty()) return;
  auto client = stream().moxTCPClient();
  if (!client || !client->isConnected()) return;
  auto request = std::make_shared<MoxDataMessageNotifyTokenSetRequest>();
  if (deviceToken_) request->setDeviceId(deviceToken_());
  request->setNotifyTokenType(kNotifyTokenTypeAPNS);
  request->setNotifyToken(std::vector<std::uint8_t>(pushToken_.begin(), pushToken_.end()));
  if (auto language = KWLanguage::sharedInstance()) request->setLanguage(language->currentLanguageCode());
  request->setStatus(kNotifyTokenStatusInvalid);
  (void)client->sendPacketWithCommand(kCmdNotifyTokenSet, request);
}

}  // namespace tolvan
