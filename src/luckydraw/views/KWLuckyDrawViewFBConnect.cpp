#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ViewController.h"
#include "store/ports/KWFacebookLink.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

rx::Subscription KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(
    const KWScreenContext& context, const rx::Signal<std::shared_ptr<KWLuckyDrawGameObject>>& trigger,
    std::weak_ptr<KWGameConnectableLuckyDrawView> view) {
  // The providers are asked at each signal, never held: a view that held the
  // root UI manager, which holds the view, would keep both alive after
  // their hub (the hub's ports let go of its managers when it goes).
  return trigger.subscribeNext([context, view](const std::shared_ptr<KWLuckyDrawGameObject>& game) {
    if (!game || game->canDraw) return;
    auto facebook = context.findPort<KWFacebookLink>();
    auto navigator = context.findPort<KWNavigator>();
    const bool connected = facebook && facebook->isFacebookConnected();
    if (game->isMobileGame && !connected) {
      auto alert =
          KWAlertViewController::alertWithMessage(kwPhraseOf(context, "ky_lucky_draw_redirect_fb_connect"));
      alert->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_gifts_popoutwindow"));
      alert->addCancelButtonOnTap({});
      alert->addOkButtonOnTap([weak = std::weak_ptr<KWNavigator>(navigator)] {
        if (auto navigator = weak.lock())
          kw_subscribeEmpty(navigator->navigateToRoute(KWLuckyDrawViewFBConnect::kFBConnectPath, {}));
      });
      auto* front = navigator ? navigator->frontMostPresentedViewController() : nullptr;
      if (front) front->presentViewController(alert, true);
      return;
    }
    if (auto target = view.lock()) target->showGameNotAvailableAlert();
  });
}

}  // namespace tolvan
