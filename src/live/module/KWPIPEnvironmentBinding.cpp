#include "live/module/KWPIPEnvironmentBinding.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "live/KWTVManager.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

std::shared_ptr<KWTVPIPEnvironment> makePIPEnvironment(const std::weak_ptr<KWClientStream>& weak) {
  auto env = std::make_shared<KWTVPIPEnvironment>();
  env->liveManager = [weak]() -> std::shared_ptr<KWTVManager> {
    auto self = weak.lock();
    return self ? self->manager<KWTVManager>() : nullptr;
  };
  env->userAccept3GAlert = [weak] {
    auto self = weak.lock();
    return self && self->manager<KWUserManager>() && self->manager<KWUserManager>()->userAccept3GAlert();
  };
  env->setUserAccept3GAlert = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWUserManager>()) self->manager<KWUserManager>()->setUserAccept3GAlert(true);
  };
  env->frontMostPresentedViewController = [weak]() -> platform::ui::ViewController* {
    auto self = weak.lock();
    return self && self->manager<KWUIManager>()
               ? self->manager<KWUIManager>()->frontMostPresentedViewController()
               : nullptr;
  };
  env->notifyPIPVideoNeedsStatusBarHide = [weak](int64_t preference) {
    if (auto self = weak.lock())
      self->notify()->notifyPIPVideoNeedsStatusBarHide(static_cast<uint32_t>(preference));
  };
  env->notifyPIPVideoNeedsStatusBarStyle = [weak](std::optional<int64_t> style) {
    if (auto self = weak.lock()) self->notify()->notifyPIPVideoNeedsStatusBarStyle(style);
  };
  env->logModel = [weak](const KWAnalyticsModel& record) {
    if (auto self = weak.lock()) self->analytics()->logModel(record);
  };
  env->portalGameID = [weak]() -> std::optional<uint32_t> {
    auto self = weak.lock();
    return self && self->manager<KWUIManager>() ? self->manager<KWUIManager>()->portalGameID() : std::nullopt;
  };
  env->isViewControllerInStack = [weak](const platform::ui::ViewController& vc) {
    auto self = weak.lock();
    return self && self->manager<KWUIManager>() && self->manager<KWUIManager>()->isViewControllerInStack(&vc);
  };
  return env;
}

}  // namespace tolvan
