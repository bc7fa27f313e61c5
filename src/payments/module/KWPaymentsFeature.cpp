#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "shell/KWRoutes.h"

namespace tolvan {

void KWPaymentsFeature::install(const KWFeatureContext& context) {
  context.routes.addScreen(CrystalTopupViewController::kRoute,
                           [weak = context.hub](const nlohmann::json&) -> std::shared_ptr<platform::ui::ViewController> {
                             auto hub = weak.lock();
                             // Crystals belong to a signed-in user's session.
                             if (!hub || !hub->managerGift()) return nullptr;
                             return KWViewController::make<CrystalTopupViewController>(hub->screenContext());
                           });
}

}  // namespace tolvan
