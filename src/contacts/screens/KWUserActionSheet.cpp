/*
 * Builds the action sheets for a user and sends the chosen change to the buddy manager. A tap on
 * an item usually opens a second, confirming sheet, whose yes button starts the request through
 * one shared helper that handles the HUDs. The closures keep weak pointers to the screen and the
 * hub and lock them again at each step, since either may go away while a sheet is open or a
 * request is under way.
 */
#include "contacts/screens/KWUserActionSheet.h"

#include "contacts/KWBuddyManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {
namespace {

using Request = std::function<rx::Signal<rx::Unit>(KWBuddyManager&)>;

// A tap, recorded by the analytics of the screen's hub.
void logTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description) {
  // The tap is dropped silently when the hub is gone.
  if (auto h = hub.lock()) h->analytics()->logTapWithDesc(description);
}

// Runs the buddy request with the loading HUD on the screen and, when it
// fails, the error HUD `failure`.
void run(std::weak_ptr<KWViewController> weakScreen, std::weak_ptr<KWClientStream> hub, Request request,
         std::string failure) {
  auto screen = weakScreen.lock();
  auto h = hub.lock();
  // All three are checked before the HUD appears: returning after it was shown would leave it on
  // the screen with no request to end it.
  if (!screen || !h || !h->manager<KWBuddyManager>()) return;
  hudShowLoadingInView(*screen);
  // The failure text is looked up now, while the screen is held, so the error callback needs only
  // the finished string.
  auto failed = kwPhraseOf(screen.get(), failure);
  // The subscription is detached because nothing here stores it; the callbacks lock the screen
  // again and do nothing if it has gone.
  request(*h->manager<KWBuddyManager>())
      .subscribe(
          [weakScreen](const rx::Unit&) {
            if (auto s = weakScreen.lock()) hudHideInView(*s);
          },
          [weakScreen, failed](const platform::Error&) {
            if (auto s = weakScreen.lock()) hudShowErrorInView(*s, failed);
          })
      .detach();
}

}  // namespace

std::shared_ptr<KWActionViewController> KWUserActionSheet::actionSheetForUser(
    KWViewController& screen, const std::shared_ptr<KWUserVM>& user, std::weak_ptr<KWClientStream> hub) {
  auto sheet = KWActionViewController::create();
  // Without a user the caller still gets a sheet that can be presented, holding only the cancel
  // item.
  if (!user) {
    sheet->addCancel();
    return sheet;
  }
  // This item is offered for buddies and others alike; the block and delete items below need a
  // buddy.
  addBlacklistButtonToActionSheet(*sheet, screen, user, hub);
  if (user->isBuddy) {
    auto weak = platform::weakSelf(&screen);
    const uint64_t userID = user->userId;
    // The state is copied as a plain value so that the button title, the confirmation title and
    // the request agree, even if the user changes while the sheet is open.
    const bool blocked = user->isBlocked();
    sheet->addButtonWithTitle(
        kwPhraseOf(&screen, blocked ? "ky_action_unblock" : "ky_action_block"), [weak, hub, userID, blocked] {
          auto screen = weak.lock();
          if (!screen) return;
          showConfirmActionSheetWithTitle(
              *screen,
              kwPhraseOf(screen.get(),
                         blocked ? "ky_action_title_confirm_unblock" : "ky_action_title_confirm_block"),
              [weak, hub, userID, blocked] {
                run(
                    weak, hub,
                    [userID, blocked](KWBuddyManager& b) { return b.blockBuddy(userID, !blocked); },
                    "hud_action_failed");
              },
              {});
        });
    auto deleted = user;
    sheet->addDestructiveWithTitle(kwPhraseOf(&screen, "ky_label_delete"), [weak, hub, deleted] {
      // Recorded at the tap on the menu item, before the confirmation, so a deletion that is then
      // cancelled is logged as well.
      logTap(hub, "delete_friend_menu_item");
      if (auto screen = weak.lock()) showBideleteConfirmActionSheetForUser(*screen, deleted, hub);
    });
  }
  sheet->addCancel();
  return sheet;
}

// Adds exactly one item for a given user, either the removal or the blacklisting, chosen by the
// state at this moment. A null user adds nothing.
void KWUserActionSheet::addBlacklistButtonToActionSheet(KWActionViewController& sheet,
                                                        KWViewController& screen,
                                                        const std::shared_ptr<KWUserVM>& user,
                                                        std::weak_ptr<KWClientStream> hub) {
  if (!user) return;
  auto weak = platform::weakSelf(&screen);
  const uint64_t userID = user->userId;
  if (user->isBlacklisted()) {
    sheet.addButtonWithTitle(kwPhraseOf(&screen, "ky_action_unblacklist"), [weak, hub, userID] {
      // Removal goes through blockBuddy with false, the same call that the unblock item makes.
      run(
          weak, hub, [userID](KWBuddyManager& b) { return b.blockBuddy(userID, false); },
          "hud_action_unblacklist_failed");
    });
    // Returning here keeps the blacklist item off the sheet of a user who is already on the list.
    return;
  }
  sheet.addButtonWithTitle(kwPhraseOf(&screen, "ky_action_blacklist"), [weak, hub, userID] {
    logTap(hub, "user_profile_blacklist");
    auto screen = weak.lock();
    if (!screen) return;
    showConfirmActionSheetWithTitle(*screen, kwPhraseOf(screen.get(), "ky_action_title_confirm_blacklist"),
                                    [weak, hub, userID] {
                                      run(
                                          weak, hub,
                                          [userID](KWBuddyManager& b) { return b.blacklistBuddy(userID); },
                                          "hud_action_unblacklist_failed");
                                    },
                                    {});
  });
}

void KWUserActionSheet::showConfirmActionSheetWithTitle(KWViewController& screen, const std::string& title,
                                                        Block onConfirm, Block onCancel) {
  // The callbacks are moved into the sheet, so they live with it and not with the caller. The
  // callers in this class pass an empty onCancel, having nothing to undo.
  auto sheet = KWActionViewController::create();
  if (!title.empty()) sheet->setActionTitleWithTitle(title);
  const auto language = kwLanguageOf(screen);
  sheet->addButtonWithTitle(language->localizedPhrase("ky_action_yes"), std::move(onConfirm));
  sheet->addCancelWithTitle(language->localizedPhrase("ky_bt_cancel"), std::move(onCancel));
  screen.presentViewController(sheet, true);
}

void KWUserActionSheet::showBideleteConfirmActionSheetForUser(KWViewController& screen,
                                                              const std::shared_ptr<KWUserVM>& user,
                                                              std::weak_ptr<KWClientStream> hub) {
  if (!user) return;
  auto weak = platform::weakSelf(&screen);
  // Only the id goes into the closure, so the open confirmation does not keep the user object
  // alive.
  const uint64_t userID = user->userId;
  auto sheet = KWActionViewController::create();
  const auto language = kwLanguageOf(screen);
  sheet->setActionTitleWithTitle(language->localizedPhrase("ky_alert_login_remove_username"));
  sheet->addButtonWithTitle(language->localizedPhrase("ky_action_yes"), [weak, hub, userID] {
    run(
        weak, hub, [userID](KWBuddyManager& b) { return b.deleteBuddy(userID); }, "hud_fail_to_delete_buddy");
  });
  sheet->addCancel();
  screen.presentViewController(sheet, true);
}

}  // namespace tolvan
