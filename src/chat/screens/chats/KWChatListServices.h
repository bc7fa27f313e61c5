#pragma once
// What the chats tab and the chat option screens ask of the layers around
// them: the chat engine's lists and operations, the clans, the people and
// discussions their rows name, the store's change signals, the messenger's
// limits and the navigation they start (chats, profiles, the contact picker,
// the QR code scanner, the contacts tab). A port of the screen's hub
// (hub/KWHubPort.h): the app's assembly provides it, tests provide their
// own; the screens read it from the hub they are made with and hand it to
// the datasources, rows and cells they make. A missing hook does nothing: a
// list is empty, a signal never sends, a request fails with the
// wrong-session error.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWMessageTextContext;

class KWChatVM;
class KWClanChatVM;
class KWClanVM;
class KWDiscussionVM;
class KWMessageVM;
class KWUserVM;
class MoxChat;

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

struct KWChatListServices {
  using ChatPtr = std::shared_ptr<KWChatVM>;
  using Chats = std::vector<ChatPtr>;
  using Nil = rx::Signal<rx::Unit>;
  using IDs = std::vector<uint64_t>;
  using UserPtr = std::shared_ptr<KWUserVM>;
  using Users = std::vector<UserPtr>;
  using DiscussionPtr = std::shared_ptr<KWDiscussionVM>;
  using Screen = std::shared_ptr<platform::ui::ViewController>;

  // The texts of the rows' previews (current user, phrases).
  std::shared_ptr<const KWMessageTextContext> textContext;

  // --- the engine ---
  // Stored chats that are shown, not blocked and have a message, newest first.
  std::function<Chats()> chatListSortedByTime;
  // Whether a stored chat belongs in that list. With it, an update of listed
  // chats moves their rows in place of reading the whole list again.
  std::function<bool(const MoxChat&)> isInChatList;
  std::function<Chats(const std::vector<MoxChat>&)> chatVMArrWithMoxChatArr;
  // The stored chat's latest message (clan chats carry their own).
  std::function<std::shared_ptr<KWMessageVM>(KWChatVM&)> latestMessageVM;
  std::function<Nil()> updateAllToLatest;
  std::function<Nil(const KWChatObjectID&)> removeChatFromChatList;
  std::function<rx::Signal<ChatPtr>(const std::set<uint64_t>&)> getOrCreateChatVMWithUserIDSet;
  std::function<Nil(const KWChatObjectID&, bool mute)> chatMute;
  std::function<rx::Signal<std::vector<KWChatObjectID>>()> didDeleteChat;

  // --- clans ---
  std::function<std::vector<std::shared_ptr<KWClanChatVM>>()> clanChatArr;
  std::function<std::shared_ptr<KWClanVM>(uint32_t clanID)> clanForClanID;
  // The clan chat manager's latest-message and chat-list changes, merged.
  std::function<Nil()> clanChatsDidChange;

  // --- people and discussions ---
  std::function<uint64_t()> currentUserID;
  std::function<UserPtr(uint64_t)> userVMForUserID;
  // The stored ones among the ids, in no particular order.
  std::function<Users(const IDs&)> userVMsForUserIDs;
  std::function<Users(const Users&)> sortUsersByName;
  std::function<void(const IDs&)> updateBasicInfoForUserIDs;
  std::function<DiscussionPtr(uint64_t)> discussionVMWithDiscussionID;
  std::function<std::vector<DiscussionPtr>(const IDs&)> discussionVMArrWithDiscussionIDArr;
  std::function<rx::Signal<IDs>()> didUpdateDiscussionMembership;
  std::function<rx::Signal<IDs>()> didDeleteDiscussion;
  std::function<Nil(const std::string& name, uint64_t discussionID)> updateDiscussionName;
  std::function<Nil(const IDs& userIDs, uint64_t discussionID)> addMembers;
  std::function<Nil(const IDs& userIDs, uint64_t discussionID)> kickMembers;
  std::function<Nil(uint64_t discussionID)> leaveDiscussion;

  // --- the store's changes (main loop) ---
  std::function<rx::Signal<KWChatChangeSet>()> notifChat;
  std::function<rx::Signal<KWMessageChangeSet>()> notifMessage;
  std::function<rx::Signal<KWIDChangeSet>()> notifUser;
  std::function<rx::Signal<KWIDChangeSet>()> notifDiscussion;

  // --- the messenger's limits (built-in defaults unless the server changed them) ---
  std::function<int64_t()> discussionMemberLimit;
  std::function<int64_t()> discussionNameMaxLength;

  // --- the chats red dot and the application ---
  std::function<bool()> shouldShowChatRedDot;

  // --- navigation (each runs at once; results are of no interest) ---
  std::function<void(const ChatPtr&)> navigateToSystemChat;
  std::function<void(const ChatPtr&)> navigateToNonSystemChat;
  std::function<void()> navigateToFindBuddy;
  std::function<void(uint64_t userID)> navigateToUserProfile;
  // Shown on the UI manager's front-most presented screen.
  std::function<void(const Screen&)> presentOnFrontMost;
  // New screens; null when the app has none to give.
  std::function<Screen(const KWContactPickerOptions&, KWContactPickerDone)> makeContactPicker;
  std::function<Screen(const std::string& myQRCodeLabelText, const std::string& hintMessage)>
      makeQRCodeScanner;
  std::function<Screen()> makeContactsScreen;
  std::function<Screen(const DiscussionPtr&)> makeGroupMemberList;
};

using KWChatListServicesPtr = std::shared_ptr<const KWChatListServices>;

}  // namespace tolvan
