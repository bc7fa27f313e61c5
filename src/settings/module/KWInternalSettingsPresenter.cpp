/*
 * Registers the callback that opens the internal settings screen, and asks once for the forbidden
 * service's shared instance. The callback is stored outside the hub, so it holds the hub weakly
 * and looks up the front-most screen anew at each call.
 */
#include "settings/module/KWInternalSettingsPresenter.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "settings/screens/KWInternalSettingsViewController.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWInternalSettings.h"
#include "util/RZForbiddenService.h"

namespace tolvan {

void installInternalSettingsPresenter(const std::weak_ptr<KWClientStream>& weak) {
  KWInternalSettings::setInternalSettingPresenter([weak]() -> std::shared_ptr<void> {
    auto self = weak.lock();
    // Null if the hub is gone, has no UI manager or presents no screen; the callback then answers
    // null and opens nothing.
    auto* front = self && self->manager<KWUIManager>()
                      ? self->manager<KWUIManager>()->frontMostPresentedViewController()
                      : nullptr;
    if (!front) return nullptr;
    // In a stack of its own: it pushes the region and sign-up screens.
    auto screen = KWViewController::make<KWInternalSettingsViewController>(KWScreenContext::of(weak));
    auto nav = KWNavigationViewController::create(screen);
    front->presentViewController(nav, true);
    return screen;
  });
  (void)RZForbiddenService::sharedInstance();
}

}  // namespace tolvan
