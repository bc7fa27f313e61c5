/*
 * Turns the error of a failed comment action into an alert with an OK button.
 */
#include "comments/compose/KWCommentErrorAlert.h"

#include "comments/KWCommentError.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "platform/ui/ViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

void kwCommentPresentErrorAlert(const KWCommentComposeServices* services, const platform::Error& error) {
  if (!services) return;
  auto* presenter = services->frontMostPresentedViewController();
  // With no services or no screen to present on, the error is dropped silently and the caller is
  // not told.
  if (!presenter) return;
  auto alert =
      KWAlertViewController::alertWithErrorMessage(KWCommentErrorHelper::errorMessageFromError(error));
  alert->addOkButtonOnTap([] {});
  presenter->presentViewController(alert, true);
}

}  // namespace tolvan
