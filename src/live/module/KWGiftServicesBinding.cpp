#include "live/module/KWGiftServicesBinding.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWRoute.h"
#include "live/gifts/KWGiftQuantities.h"
#include "live/gifts/KWTVGiftServices.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The crystal top-up screen, the payments feature's route; without that
// feature it answers "not offered".
constexpr KWRoute<KWNoParams> kCrystalTopupRoute{"payments/crystalTopup"};

}  // namespace

std::shared_ptr<KWTVGiftServices> makeGiftServices(const std::weak_ptr<KWClientStream>& weak) {
  auto services = std::make_shared<KWTVGiftServices>();
  services->region = [weak] {
    auto self = weak.lock();
    return self ? self->region() : std::string();
  };
  services->isSignedIn = [weak] {
    auto self = weak.lock();
    return self && self->sessionType() == 1;
  };
  // The crystal top-up screen, pushed on the front-most stack.
  services->openTopup = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(kCrystalTopupRoute));
  };
  // The session's purchase manager loads and keeps the list (the payments'
  // port, asked at each call: it is the session's of the moment).
  services->quantityList = [weak]() -> rx::Signal<GiftSendQuantityList> {
    auto self = weak.lock();
    auto gifts = self ? self->ports().find<KWGiftQuantities>() : nullptr;
    if (!gifts) return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::nilResultError());
    return gifts->cachedGiftSendQuantityList();
  };
  return services;
}

}  // namespace tolvan
