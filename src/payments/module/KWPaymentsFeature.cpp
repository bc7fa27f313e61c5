#include "payments/module/KWPaymentsFeature.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "payments/screens/CrystalTopupViewController.h"
#include "shell/KWRoutes.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {

namespace {

// The signed-in user's view model as the avatar view reads it.
class TopupAvatarUser final : public KWAvatarViewUser {
 public:
  explicit TopupAvatarUser(std::shared_ptr<KWUserVM> vm) : vm_(std::move(vm)) {}
  std::optional<std::string> avatar_avatarId() const override {
    if (!vm_->avatarId || vm_->avatarId->empty()) return std::nullopt;
    return std::string(vm_->avatarId->begin(), vm_->avatarId->end());
  }
  uint64_t avatar_userId() const override { return vm_->userId; }
  std::optional<std::string> avatar_displayName() const override { return vm_->displayName(); }

 private:
  std::shared_ptr<KWUserVM> vm_;
};

CrystalTopupViewController::CurrentUserSource currentUserOf(std::weak_ptr<KWClientStream> weak) {
  return [weak]() -> CrystalTopupViewController::CurrentUser {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    if (!user) return {};
    return {user->displayName(), std::make_shared<TopupAvatarUser>(user)};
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
