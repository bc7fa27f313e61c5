/*
 * Extends the inherited user sheet with a kick entry and carries the kick out. A tap on more goes
 * through moreSheet, the entry calls kickUser, and the answer is either the inherited error HUD or
 * an alert whose OK button leaves the screen.
 */
#include "profiles/screens/KWGroupMemberProfileViewController.h"

#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "rx/Signal.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

// Passes a null sheet on, and without a discussion returns the plain one. Ownership and membership
// are read at each call, so a member already removed no longer gets the entry.
std::shared_ptr<KWActionViewController> KWGroupMemberProfileViewController::moreSheet() {
  auto sheet = actionSheetForUser();
  if (!sheet || !discussion_ || !user()) return sheet;
  if (discussion_->isCurrentUserOwner() && discussion_->isUserMember(user()->userId)) {
    auto weak = platform::weakSelf(this);
    sheet->addDestructiveWithTitle(kwPhraseOf(this, "ky_label_kick_from_group"), [weak] {
      if (auto self = weak.lock()) self->kickUser();
    });
  }
  return sheet;
}

void KWGroupMemberProfileViewController::headerViewDidTapMore(KWUserProfileHeaderView&) {
  if (auto sheet = moreSheet()) presentViewController(sheet, true);
}

// Tests everything again, because the sheet can stay open while the hub goes away.
void KWGroupMemberProfileViewController::kickUser() {
  auto h = hub();
  if (!h || !h->manager<KWDiscussionManager>() || !discussion_ || !user()) return;
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  h->manager<KWDiscussionManager>()
      ->kickMembers({user()->userId}, discussion_->discussionID())
      .subscribe([](const rx::Unit&) {},
                 [weak](const platform::Error&) {
                   if (auto self = weak.lock()) self->showResultHUD(false, "hud_action_failed");
                 },
                 [weak] {
                   auto self = weak.lock();
                   if (!self) return;
                   // Hidden by hand, as the success path shows an alert instead of going through
                   // showResultHUD.
                   hudHideInView(*self);
                   auto alert = KWAlertViewController::alertWithMessage(
                       kwPhraseOf(self.get(), "hud_kick_member_success"));
                   alert->addOkButtonOnTap([weak] {
                     auto me = weak.lock();
                     // The screen may have left its navigation stack before OK is tapped.
                     if (me && me->navigationController())
                       me->navigationController()->popViewController(true);
                   });
                   self->presentViewController(alert, true);
                 })
      .detach();
}

}  // namespace tolvan
