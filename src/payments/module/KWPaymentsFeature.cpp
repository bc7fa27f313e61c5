#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "account/screens/KWAccountAvatarUser.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "live/gifts/KWGiftQuantities.h"
#include "payments/GiftManager.h"
#include "payments/KWPaymentManager.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "payments/screens/KWPaymentRoutes.h"
#include "payments/screens/KWVornElement.h"
#include "settings/ports/KWPendingPurchases.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/screens/KWAvatarView.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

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

// The Me tab's Vorn balance under the profile, with its top-up to the
// redeem screen: a signed-in user's only.
class KWPaymentsFeatureVornSection : public KWFeatureSection {
 public:
  explicit KWPaymentsFeatureVornSection(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<RZElement> element() override {
    auto hub = hub_.lock();
    if (!hub || hub->sessionType() != KWSessionTypeUser) return nullptr;
    auto weak = hub_;
    auto vorns = std::make_shared<KWVornElement>(
        [weak]() -> int32_t {
          auto h = weak.lock();
          auto user = h ? kw_currentUserVM(*h) : nullptr;
          return user ? user->vorns : 0;
        },
        [weak] {
          auto h = weak.lock();
          if (auto ui = h ? h->manager<KWUIManager>() : nullptr)
            kw_subscribeEmpty(ui->navigate(kKWPaymentRedeemRoute));
        });
    vorns->flushBottomSeperator();
    return vorns;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWPaymentsFeature::addManagers(KWManagerRegistry& managers) {
  // The gift keyboard's quantities and the testers' clearing of waiting
  // purchases are the purchase manager's own.
  managers.session<GiftManager>("GiftManager").unlisted().provides<KWGiftQuantities, KWPendingPurchases>();
  managers.session<KWPaymentManager>("KWPaymentManager");
}

void KWPaymentsFeature::install(const KWFeatureContext& context) {
  KWFeatureEntries::of(context.ports)
      ->addSection(KWFeatureSection::Place::MeTabUnderProfile,
                   std::make_shared<KWPaymentsFeatureVornSection>(context.hub));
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
        return KWViewController::make<KWPaymentRedeemViewController>(KWScreenContext::of(weak),
                                                                     redeemOptionsOf(weak), params.pin);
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
