#include "account/module/KWLoginAlerts.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

void installLoginAlerts(KWClientStream& hub) {
  auto login = hub.manager<KWLoginManager>();
  if (!login) return;
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  // Detached: the stream ends with the login manager, which the hub owns.
  login->alertRequests()
      .subscribe([weak](const KWLoginAlertRequest& request) {
        auto self = weak.lock();
        if (!self || !self->manager<KWUIManager>()) return;
        platform::ui::ViewController* front =
            self->manager<KWUIManager>()->frontMostPresentedViewController();
        if (!front) return;
        const std::string message =
            request.messageIsPhraseKey ? localizedPhraseForKey(request.message) : request.message;
        auto alert = KWAlertViewController::alertWithErrorMessage(message);
        // A barred account's OK leads to the page that explains the bar.
        const auto url = request.okURL;
        alert->addOkButtonOnTap([url] {
          if (url) platform::ui::Application::shared().openURL(*url);
        });
        front->presentViewController(alert, true);
      })
      .detach();
}

}  // namespace tolvan
