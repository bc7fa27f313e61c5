#pragma once
// Where the chats tab and the chat option screens lead: the chats, a
// profile, find buddies, a screen presented on the front-most one, and the
// screens other features make for them (the contact picker, the QR code
// scanner, the contacts tab, a group's member list). A port the chat
// feature's module implements over its hub's UI manager and routes, held
// weakly (each runs at once and opens nothing once the hub has gone; a
// maker answers null).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWChatVM;
class KWDiscussionVM;
class KWUserVM;

// How a contact picker is set up. The picker offers the buddies (or
// `allUsers` when given); `initialUsers` start picked.
struct KWContactPickerOptions {
  std::vector<std::shared_ptr<KWUserVM>> initialUsers;
  bool initialUsersDeselectable = true;
  std::optional<std::vector<std::shared_ptr<KWUserVM>>> allUsers;
  // How many users may be picked besides the initial ones; 0 is no limit.
  uint64_t limit = 0;
  bool allowNoUserSelected = true;
  bool hasGroupsSection = true;
  bool expandAllUsers = false;
};

// The picker's Done: the picker itself (HUDs go on it, it is popped from
// its navigation) and the ids of the users picked anew.
using KWContactPickerDone =
    std::function<void(platform::ui::ViewController& picker, const std::vector<uint64_t>& pickedUserIDs)>;

class KWChatListNavigation {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  using Screen = std::shared_ptr<platform::ui::ViewController>;
  virtual ~KWChatListNavigation() = default;

  virtual void navigateToSystemChat(const ChatPtr& chat) = 0;
  virtual void navigateToNonSystemChat(const ChatPtr& chat) = 0;
  virtual void navigateToFindBuddy() = 0;
  virtual void navigateToUserProfile(uint64_t userID) = 0;
  // Shown on the UI manager's front-most presented screen.
  virtual void presentOnFrontMost(const Screen& screen) = 0;
  virtual Screen makeContactPicker(const KWContactPickerOptions& options, KWContactPickerDone done) = 0;
  virtual Screen makeQRCodeScanner(const std::string& myQRCodeLabelText, const std::string& hintMessage) = 0;
  virtual Screen makeContactsScreen() = 0;
  virtual Screen makeGroupMemberList(const std::shared_ptr<KWDiscussionVM>& discussion) = 0;
};

}  // namespace tolvan
