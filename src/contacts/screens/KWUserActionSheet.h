#pragma once
// The action sheet for another user, built on any screen: blacklist (or
// remove from the blacklist), and for a buddy block or unblock and delete.
// Blacklist, block, unblock and delete ask for confirmation first; removing
// from the blacklist undoes one and asks nothing. Each acts on the user the
// sheet was built for, with the blocked state read when it was built, and
// reports a failure in an error HUD on the screen that built it (nothing
// once that screen is gone). No success HUD: the store brings the change.

#include <functional>
#include <memory>
#include <string>

namespace tolvan {

class KWActionViewController;
class KWClientStream;
class KWUserVM;
class KWViewController;

class KWUserActionSheet {
 public:
  using Block = std::function<void()>;

  // A new sheet, not presented yet: the caller may add items and presents it.
  static std::shared_ptr<KWActionViewController> actionSheetForUser(KWViewController& screen,
                                                                    const std::shared_ptr<KWUserVM>& user,
                                                                    std::weak_ptr<KWClientStream> hub);
  static void addBlacklistButtonToActionSheet(KWActionViewController& sheet, KWViewController& screen,
                                              const std::shared_ptr<KWUserVM>& user,
                                              std::weak_ptr<KWClientStream> hub);
  // A "ky_action_yes" / "ky_bt_cancel" sheet under `title` (none when empty), presented.
  static void showConfirmActionSheetWithTitle(KWViewController& screen, const std::string& title,
                                              Block onConfirm, Block onCancel);
  static void showBideleteConfirmActionSheetForUser(KWViewController& screen,
                                                    const std::shared_ptr<KWUserVM>& user,
                                                    std::weak_ptr<KWClientStream> hub);
};

}  // namespace tolvan
