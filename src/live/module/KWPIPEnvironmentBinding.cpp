/*
 * Each call locks the weak hub into a local shared pointer, asks one of its managers or services,
 * and lets go again, so nothing is cached and the hub stays alive just for the call. Where a
 * manager can be absent, it is tested before use.
 */
#include "live/module/KWPIPEnvironmentBinding.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "live/KWTVManager.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

std::shared_ptr<KWTVManager> KWPIPEnvironmentBinding::liveManager() const {
  auto hub = hub_.lock();
  return hub ? hub->manager<KWTVManager>() : nullptr;
}

bool KWPIPEnvironmentBinding::userAccept3GAlert() const {
  auto hub = hub_.lock();
  return hub && hub->manager<KWUserManager>() && hub->manager<KWUserManager>()->userAccept3GAlert();
}

void KWPIPEnvironmentBinding::setUserAccept3GAlert() const {
  auto hub = hub_.lock();
  if (hub && hub->manager<KWUserManager>()) hub->manager<KWUserManager>()->setUserAccept3GAlert(true);
}

// The pointer is not owned and the hub's lock ends on return, so use it at once rather than
// storing it.
platform::ui::ViewController* KWPIPEnvironmentBinding::frontMostPresentedViewController() const {
  auto hub = hub_.lock();
  return hub && hub->manager<KWUIManager>() ? hub->manager<KWUIManager>()->frontMostPresentedViewController()
                                            : nullptr;
}

void KWPIPEnvironmentBinding::notifyPIPVideoNeedsStatusBarHide(int64_t preference) const {
  // The cast keeps the low 32 bits: 2 stays 2, while -1 would arrive as 4294967295.
  if (auto hub = hub_.lock())
    hub->notify()->notifyPIPVideoNeedsStatusBarHide(static_cast<uint32_t>(preference));
}

void KWPIPEnvironmentBinding::notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style) const {
  if (auto hub = hub_.lock()) hub->notify()->notifyPIPVideoNeedsStatusBarStyle(style);
}

void KWPIPEnvironmentBinding::logModel(const KWAnalyticsModel& record) const {
  if (auto hub = hub_.lock()) hub->analytics()->logModel(record);
}

std::optional<uint32_t> KWPIPEnvironmentBinding::portalGameID() const {
  auto hub = hub_.lock();
  // An empty result can mean no hub, no UI manager, or a manager that has no game to name.
  return hub && hub->manager<KWUIManager>() ? hub->manager<KWUIManager>()->portalGameID() : std::nullopt;
}

bool KWPIPEnvironmentBinding::isViewControllerInStack(
    const platform::ui::ViewController& viewController) const {
  auto hub = hub_.lock();
  return hub && hub->manager<KWUIManager>() &&
         hub->manager<KWUIManager>()->isViewControllerInStack(&viewController);
}

}  // namespace tolvan
