#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "account/screens/KWAccountAvatarUser.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerRegistry.h"
#include "payments/GiftManager.h"
#include "payments/KWPaymentManager.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "payments/screens/KWPaymentRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWAvatarView.h"
#include "util/KWErrorUtility.h"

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

// The UI manager's redeem options of the hub's region (cards only without one).
uint32_t redeemOptionsOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->redeemOptionForCurrentRegion() : KWPaymentRedeemViewController::OptionCard;
}

}  // namespace

void KWPaymentsFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<GiftManager>("GiftManager").unlisted();
  managers.session<KWPaymentManager>("KWPaymentManager");
}

void KWPaymentsFeature::install(const KWFeatureContext& context) {
  // Crystals belong to a signed-in user's session: anyone else is refused
  // with the wrong-session error.
  context.routes.addScreen(
      kKWCrystalTopupRoute,
      [weak = context.hub](const KWNoParams&) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || !hub->manager<GiftManager>()) return nullptr;
        return KWViewController::make<CrystalTopupViewController>(hub->screenContext(), currentUserOf(weak));
      },
      {.access = KWRoutes::Access::UserOrWrongSession});
  // The redeem screen of prepaid cards, with the redeem options of the
  // region and a PIN to fill in. Top-ups belong to a signed-in user, however
  // the screen is asked for; a PIN where the region has no PIN road is
  // refused with the same error, and no screen opens.
  context.routes.addScreen(
      kKWPaymentRedeemRoute,
      [weak = context.hub](
          const KWPaymentRedeemParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || !hub->manager<KWPaymentManager>()) return nullptr;
        return KWViewController::make<KWPaymentRedeemViewController>(weak, redeemOptionsOf(weak), params.pin);
      },
      {.access = KWRoutes::Access::UserOrWrongSession,
       .refusal = [weak =
                       context.hub](const KWPaymentRedeemParams& params) -> std::optional<platform::Error> {
         if (params.pin && !params.pin->empty() &&
             !(redeemOptionsOf(weak) & KWPaymentRedeemViewController::OptionPin))
           return KWErrorUtility::wrongSessionError();
         return std::nullopt;
       },
       .fromJSON = KWJSONFields<KWPaymentRedeemParams>().field("pin", &KWPaymentRedeemParams::pin)});
}

}  // namespace tolvan
