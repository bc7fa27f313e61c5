#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ViewController.h"
#include "store/ports/KWFacebookLink.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

rx::Subscription KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(
    const KWScreenContext& context, const rx::Signal<std::shared_ptr<KWLuckyDrawGameObject>>& trigger,
    std::weak_ptr<KWGameConnectableLuckyDrawView> view) {
  auto facebook = context.port<KWFacebookLink>();
  auto navigator = context.port<KWNavigator>();
  return trigger.subscribeNext([facebook, navigator,
                                view](const std::shared_ptr<KWLuckyDrawGameObject>& game) {
    if (!game || game->canDraw) return;
    const bool connected = facebook && facebook->isFacebookConnected();
    if (game->isMobileGame && !connected) {
      auto alert =
          KWAlertViewController::alertWithMessage(localizedPhraseForKey("ky_lucky_draw_redirect_fb_connect"));
      alert->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_gifts_popoutwindow"));
      alert->addCancelButtonOnTap({});
      alert->addOkButtonOnTap([navigator] {
        if (navigator)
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
