#include "live/module/KWLiveManagerBinding.h"

#include "hub/KWClientStream.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

KWTVManagerHooks makeTVManagerHooks(const std::weak_ptr<KWClientStream>& weakHub) {
  KWTVManagerHooks h;
  h.sessionKeyForAppID = [weakHub](uint32_t appID) -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    if (!hub || !hub->manager<KWLoginManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    return hub->manager<KWLoginManager>()->sessionKeyForAppID(appID);
  };
  h.useTestServers = [] { return imServerUseTest(); };
  h.deviceToken = [weakHub]() -> std::string {
    auto hub = weakHub.lock();
    auto app = hub ? hub->manager<KWAppManager>() : nullptr;
    return app ? app->uniqueDeviceToken() : std::string();
  };
  h.isViewControllerInStack = [weakHub](const platform::ui::ViewController* viewController) {
    auto hub = weakHub.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    return ui && ui->isViewControllerInStack(viewController);
  };
  return h;
}

}  // namespace tolvan
