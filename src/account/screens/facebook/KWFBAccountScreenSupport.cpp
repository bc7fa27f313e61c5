/*
 * Puts an error alert above whatever a screen already presents, and runs one account refresh that
 * ends in that alert. The refresh's handler holds the hub and the screen weakly, so either may go
 * away before the reply. Success and failure meet in that handler, which hides the HUD, may pop to
 * the root and then shows the alert.
 */
#include "account/screens/facebook/KWFBAccountScreenSupport.h"

#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "protocol/MoxDataUserAccountInfoGetReply.h"
#include "store/KWUserManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

void presentFBAccountAlert(platform::ui::ViewController& controller, const std::string& phraseKey) {
  platform::ui::ViewController* front = &controller;
  // Starts at the navigation controller, if there is one, and climbs from there, so the alert
  // lands on the last presented screen.
  if (auto* nav = controller.navigationController()) front = nav;
  while (front->presentedViewController()) front = front->presentedViewController().get();
  front->presentViewController(
      KWAlertViewController::alertWithErrorMessage(kwPhraseOf(&controller, phraseKey)), true);
}

rx::Subscription refreshQuotaThenAlert(const std::shared_ptr<KWClientStream>& hub,
                                       std::weak_ptr<platform::ui::ViewController> controller,
                                       std::function<int(const std::shared_ptr<KWClientStream>&)> quotaLeft) {
  auto users = hub ? hub->manager<KWUserManager>() : nullptr;
  if (!users) return {};
  std::weak_ptr<KWClientStream> weakHub = hub;
  auto finish = [controller, weakHub, quotaLeft](bool refreshed) {
    auto me = controller.lock();
    if (!me) return;
    hudHideInView(*me);
    auto* nav = me->navigationController();
    auto h = weakHub.lock();
    // A failed refresh tells nothing new about the quota, so it leaves the user where they are, as
    // does a quota above 0.
    if (refreshed && h && nav && quotaLeft(h) == 0) {
      // Read before the pop, since the alert is to go over the root.
      auto root = nav->viewControllers().empty() ? nullptr : nav->viewControllers().front();
      nav->popToRootViewController(true);
      if (root) presentFBAccountAlert(*root, "ky_hit_update_quota");
      return;
    }
    presentFBAccountAlert(*me, "ky_hit_update_quota");
  };
  return users->updateUserAccountInfo().take(1).subscribe(
      [finish](const std::shared_ptr<MoxDataUserAccountInfoGetReply>&) { finish(true); },
      [finish](const platform::Error&) { finish(false); });
}

}  // namespace tolvan
