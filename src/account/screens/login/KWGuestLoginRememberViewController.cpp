#include "account/screens/login/KWGuestLoginRememberViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "config/KWLandingViewManager.h"
#include "hub/KWClientStream.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWGuestLoginRememberViewController::KWGuestLoginRememberViewController(KWScreenContext context)
    : KWLoginRememberViewController(std::move(context)) {
  setShowLoginAsGuest(false);
  setInitialStep(2);
}

void KWGuestLoginRememberViewController::viewDidLoad() {
  // No launch image: the blocks slide in from outside the visible area; no
  // guest button on a screen a guest is prompted with.
  setInitialStep(2);
  setShowLoginAsGuest(false);
  KWLoginRememberViewController::viewDidLoad();
  auto close = platform::ui::Button::make();
  close->setImage(kwAppThemeOf(this)->common()->imgDelete());
  close->setAccessibilityIdentifier(kCloseButtonID);
  auto weak = platform::weakSelf(this);
  close->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->dismissGuestLoginRemember();
  });
  view()->addSubview(close);
  // Placed 25 in from the trailing edge and 20 below the status bar by the
  // entrance's last layout, which also brings it to the front.
  setDismissButton(close);
}

void KWGuestLoginRememberViewController::dismissGuestLoginRemember() {
  if (auto hub = stream()) {
    if (const auto& landing = hub->manager<KWLandingViewManager>()) landing->setCustomLandingBlock({});
  }
  platform::ui::ViewController* presenter = presentingViewController();
  if (!presenter) {
    if (auto* nav = navigationController()) presenter = nav->presentingViewController();
  }
  if (presenter) presenter->dismissViewController(true);
}

}  // namespace tolvan
