/*
 * Looks the message up through the screen it is given and presents the alert there, with an empty
 * OK handler, so the tap runs nothing here.
 */
#include "chat/screens/chats/KWPickLimitAlert.h"

#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

void kwShowPickLimitAlert(platform::ui::ViewController& screen) {
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(&screen, "ky_alert_exceeds_limit"));
  alert->addOkButtonOnTap({});
  screen.presentViewController(alert, true);
}

}  // namespace tolvan
