/*
 * Answers the live manager by asking the hub's login, app and UI managers at each call, with an
 * error, an empty string or false when the manager cannot be had. The test-server switch comes
 * from a free function and does not depend on the hub.
 */
#include "live/module/KWLiveManagerBinding.h"

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

rx::Signal<std::string> KWLiveManagerBinding::sessionKeyForAppID(uint32_t appID) {
  auto login = kwHubManager<KWLoginManager>(hub_);
  // A missing login manager is reported through the signal, so callers handle it like any other
  // failed key request.
  return login ? login->sessionKeyForAppID(appID)
               : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
}

bool KWLiveManagerBinding::useTestServers() {
  return imServerUseTest();
}

std::string KWLiveManagerBinding::deviceToken() {
  auto app = kwHubManager<KWAppManager>(hub_);
  return app ? app->uniqueDeviceToken() : std::string();
}

bool KWLiveManagerBinding::isViewControllerInStack(const platform::ui::ViewController* viewController) {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui && ui->isViewControllerInStack(viewController);
}

}  // namespace tolvan
