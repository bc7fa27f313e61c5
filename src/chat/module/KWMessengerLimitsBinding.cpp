#include "chat/module/KWMessengerLimitsBinding.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "store/MoxConstantObj.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

std::shared_ptr<MoxConstantObj> messengerLimitsBindingLimitsOf(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  if (!h || !h->managerFile()) return nullptr;
  return MoxConstantObj::sharedInstance(h->managerFile()->rootPath());
}

}  // namespace

void addMessengerLimitsHooks(KWLoginManager::Hooks& hooks, std::weak_ptr<KWClientStream> hub) {
  hooks.updateMoxConstants = [hub](const nlohmann::json& dictionary) {
    auto limits = messengerLimitsBindingLimitsOf(hub);
    if (!limits) return;
    // A file whose top level is not an object only saves the limits again.
    limits->updateWithDictionary(dictionary.is_object() ? &dictionary : nullptr);
  };
  hooks.requestListSizeLimit = [hub](bool udp) -> std::int64_t {
    auto limits = messengerLimitsBindingLimitsOf(hub);
    if (!limits) return udp ? 5 : 50;
    return udp ? limits->udpRequestListSizeLimit() : limits->requestListSizeLimit();
  };
}

}  // namespace tolvan
