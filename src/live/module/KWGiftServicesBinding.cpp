#include "live/module/KWGiftServicesBinding.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWRoute.h"
#include "live/gifts/KWGiftQuantities.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The crystal top-up screen, the payments feature's route; without that
// feature it answers "not offered".
constexpr KWRoute<KWNoParams> kCrystalTopupRoute{"payments/crystalTopup"};

}  // namespace

std::string KWGiftServicesBinding::region() {
  auto hub = hub_.lock();
  return hub ? hub->region() : std::string();
}

void KWGiftServicesBinding::openTopup() {
  auto hub = hub_.lock();
  if (hub && hub->manager<KWUIManager>())
    kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kCrystalTopupRoute));
}

bool KWGiftServicesBinding::isSignedIn() {
  auto hub = hub_.lock();
  return hub && hub->sessionType() == 1;
}

// The payments' port is asked at each call: it is the session's of the moment.
rx::Signal<GiftSendQuantityList> KWGiftServicesBinding::quantityList() {
  auto hub = hub_.lock();
  auto gifts = hub ? hub->ports().find<KWGiftQuantities>() : nullptr;
  if (!gifts) return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::nilResultError());
  return gifts->cachedGiftSendQuantityList();
}

}  // namespace tolvan
