/*
 * Wraps an alert in a signal: subscribing builds the preview, presents it and turns the two
 * buttons into a value or an error. Each subscription makes its own alert with its own answered
 * flag, shared by both handlers.
 */
#include "sharing/screens/KWGameShareConfirmAlert.h"

#include <utility>

#include "platform/ui/ViewController.h"
#include "rx/Subscriber.h"
#include "sharing/screens/KWGameShareConfirmView.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

rx::Signal<std::string> kwConfirmGameShare(std::weak_ptr<platform::ui::ViewController> host,
                                           std::shared_ptr<KWGameShareItem> item) {
  return rx::Signal<std::string>::create([host, item](const rx::Subscriber<std::string>& subscriber) {
    auto screen = host.lock();
    if (!screen) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    const double width = KWAlertViewController::contentWidth();
    auto confirm = KWGameShareConfirmView::create({{0, 0}, {width, 0}});
    // The width goes in before the item, so that setShareItem builds its constraints with the
    // final width.
    confirm->setDesiredWidth(width);
    confirm->setShareItem(item);
    auto alert = KWAlertViewController::alertWithCustomView(confirm);
    // The first answer counts.
    auto answered = std::make_shared<bool>(false);
    alert->addCancelButtonOnTap([subscriber, answered] {
      if (std::exchange(*answered, true)) return;
      subscriber.sendError(KWErrorUtility::userCancelledError());
    });
    // Held weakly, so the handler does not keep the view alive; a view that has gone counts as an
    // empty comment.
    std::weak_ptr<KWGameShareConfirmView> weakConfirm = confirm;
    alert->addOkButtonOnTap([subscriber, answered, weakConfirm] {
      if (std::exchange(*answered, true)) return;
      auto view = weakConfirm.lock();
      subscriber.sendNext(view ? view->enteredText() : std::string());
      subscriber.sendCompleted();
    });
    screen->presentViewController(alert, true);
    // Disposing of the subscription does not take the alert down.
    return rx::Disposable();
  });
}

}  // namespace tolvan
