#pragma once
// "You are no longer a member of this group", shown once by a screen that
// shows a group the user has left or lost: the screen keeps the alert in
// `holder` while it is up (a second call then does nothing); OK clears it
// and returns the screen's navigation stack to its root.

#include <memory>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

template <class Screen>
void kwShowKickedOutAlert(Screen& screen, std::shared_ptr<KWAlertViewController> Screen::*holder) {
  if (screen.*holder) return;
  auto alert =
      KWAlertViewController::alertWithErrorMessage(kwPhraseOf(&screen, "ky_error_no_longer_member_of_group"));
  screen.*holder = alert;
  auto weak = platform::weakSelf(&screen);
  alert->addOkButtonOnTap([weak, holder] {
    auto self = weak.lock();
    if (!self) return;
    ((*self).*holder).reset();
    if (auto* nav = self->navigationController()) nav->popToRootViewController(true);
  });
  screen.presentViewController(alert, true);
}

}  // namespace tolvan
