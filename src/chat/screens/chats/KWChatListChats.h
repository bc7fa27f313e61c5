#pragma once
// The chats tab's and the chat option screens' calls into the chat engine:
// the chat list and its rows' latest messages, hiding, muting, marking all
// read, getting or creating a chat with users, the deleted chats and the
// chats red dot. A port the chat feature's module implements over its hub's
// chat manager, store and red dots, held weakly: nothing once the hub has
// gone (a request answers the wrong-session error).

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class KWMessageVM;
class MoxChat;

class KWChatListChats {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  using Chats = std::vector<ChatPtr>;
  using Nil = rx::Signal<rx::Unit>;
  virtual ~KWChatListChats() = default;

  // Stored chats that are shown, not blocked and have a message, newest first.
  virtual Chats chatListSortedByTime() = 0;
  // Whether a stored chat belongs in that list. With it, an update of listed
  // chats moves their rows in place of reading the whole list again.
  virtual bool isInChatList(const MoxChat& chat) = 0;
  virtual Chats chatVMArrWithMoxChatArr(const std::vector<MoxChat>& rows) = 0;
  // The stored chat's latest message (clan chats carry their own).
  virtual std::shared_ptr<KWMessageVM> latestMessageVM(KWChatVM& chat) = 0;
  virtual Nil updateAllToLatest() = 0;
  virtual Nil removeChatFromChatList(const KWChatObjectID& chat) = 0;
  virtual rx::Signal<ChatPtr> getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& userIDs) = 0;
  virtual Nil chatMute(const KWChatObjectID& chat, bool mute) = 0;
  virtual rx::Signal<std::vector<KWChatObjectID>> didDeleteChat() = 0;
  virtual bool shouldShowChatRedDot() = 0;
};

}  // namespace tolvan
