#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "luckydraw/views/KWLuckyDrawViewServices.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ViewController.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

rx::Subscription KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(
    const KWScreenContext& context, const rx::Signal<std::shared_ptr<KWLuckyDrawGameObject>>& trigger,
    std::weak_ptr<KWGameConnectableLuckyDrawView> view) {
  auto services = context.port<KWLuckyDrawViewServices>();
  return trigger.subscribeNext([services, view](const std::shared_ptr<KWLuckyDrawGameObject>& game) {
    if (!game || game->canDraw) return;
    const bool connected = services && services->isFacebookConnected && services->isFacebookConnected();
    if (game->isMobileGame && !connected) {
      auto alert =
          KWAlertViewController::alertWithMessage(localizedPhraseForKey("ky_lucky_draw_redirect_fb_connect"));
      alert->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_gifts_popoutwindow"));
      alert->addCancelButtonOnTap({});
      alert->addOkButtonOnTap([services] {
        if (services && services->navigateToFBConnect) kw_subscribeEmpty(services->navigateToFBConnect());
      });
      auto* front = services && services->frontMostPresentedViewController
                        ? services->frontMostPresentedViewController()
                        : nullptr;
      if (front) front->presentViewController(alert, true);
      return;
    }
    if (auto target = view.lock()) target->showGameNotAvailableAlert();
  });
}

}  // namespace tolvan
