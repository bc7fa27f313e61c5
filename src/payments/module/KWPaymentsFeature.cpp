#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "account/screens/KWAccountAvatarUser.h"
#include "hub/KWClientStream.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "shell/KWRoutes.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWAvatarView.h"
#include "util/JSONNumbers.h"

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
  // The redeem screen of prepaid cards, with the options the UI stack read
  // for the region and a PIN to fill in.
  context.routes.addScreen(
      KWPaymentRedeemViewController::kRoute,
      [weak = context.hub](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || !hub->managerPayment()) return nullptr;
        const auto options = params.is_object() ? jsonIntegerAt<uint32_t>(params, "options") : std::nullopt;
        std::optional<std::string> pin;
        if (auto it = params.find("pin"); it != params.end() && it->is_string()) pin = it->get<std::string>();
        return KWViewController::make<KWPaymentRedeemViewController>(weak, options.value_or(1u), pin);
      });
}

}  // namespace tolvan
