#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "account/screens/KWAccountAvatarUser.h"
#include "hub/KWClientStream.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "shell/KWRoutes.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {

namespace {

CrystalTopupViewController::CurrentUserSource currentUserOf(std::weak_ptr<KWClientStream> weak) {
  return [weak]() -> CrystalTopupViewController::CurrentUser {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    if (!user) return {};
    return {user->displayName(), std::make_shared<KWAccountAvatarUser>(user)};
  };
}

}  // namespace

void KWPaymentsFeature::install(const KWFeatureContext& context) {
  context.routes.addScreen(
      CrystalTopupViewController::kRoute,
      [weak = context.hub](const nlohmann::json&) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        // Crystals belong to a signed-in user's session.
        if (!hub || !hub->managerGift()) return nullptr;
        return KWViewController::make<CrystalTopupViewController>(hub->screenContext(), currentUserOf(weak));
      });
}

}  // namespace tolvan
