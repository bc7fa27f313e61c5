/*
 * Installs two shared objects for the gift code, a set of callbacks and a source of gift
 * quantities, both bound to the given hub. They hold it weakly and look it up on each call. Once
 * it is gone, the region is empty, the user counts as signed out, top-up does nothing and a
 * quantity request ends in an error.
 */
#include "app/KWGiftHooks.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "live/gifts/GiftQuantityListSource.h"
#include "live/gifts/KWTVGiftServices.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWUIManager.h"
#include "ui/placeholders/CrystalTopupViewController.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebService.h"

namespace tolvan {

void installGiftServices(KWClientStream& hub) {
  // The hub must already be owned by a shared_ptr; otherwise this pointer is empty and every
  // service behaves as if the hub were gone.
  std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
  KWTVGiftServices services;
  services.region = [weak] {
    auto self = weak.lock();
    return self ? self->region() : std::string();
  };
  services.isSignedIn = [weak] {
    auto self = weak.lock();
    return self && self->sessionType() == 1;
  };
  // The crystal top-up screen, pushed on the front-most stack (a stand-in
  // until the payments screens land).
  services.openTopup = [weak] {
    auto self = weak.lock();
    auto* nav = self && self->managerUI() ? self->managerUI()->frontMostNavigationController() : nullptr;
    if (nav) nav->pushViewController(KWViewController::make<CrystalTopupViewController>(), true);
  };
  KWTVGiftServices::installShared(std::move(services));

  GiftQuantityListSource::setShared(
      std::make_shared<GiftQuantityListSource>([weak]() -> rx::Signal<nlohmann::json> {
        auto self = weak.lock();
        auto url = KWContentHost::urlForPath(
            KWContentHost::envPath(KWContentHost::imServerUseTest(), "live_content/gift_send_quantity.json"));
        if (!self || !self->webService() || !url)
          return rx::Signal<nlohmann::json>::error(KWErrorUtility::nilResultError());
        // take(1) completes the signal after the first reply.
        return self->webService()->bannerRequestGETJSONWithURL(*url, nlohmann::json::object()).take(1);
      }));
}

}  // namespace tolvan
