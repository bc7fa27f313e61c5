#pragma once
// The chats the chat screens open and the chat picker offers: the system
// chat, the shown buddy and discussion chats and the clan chats, a chat by
// its id or its members, and the changes of that list and of the users the
// picker names. A port the chat feature's module implements over its hub's
// chat manager, store and clan chats, held weakly (no chats once the hub
// has gone).

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "rx/Signal.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;

class KWChatPickerChats {
 public:
  using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;
  virtual ~KWChatPickerChats() = default;

  // The system chat of the signed-in user (its id alone before it is stored).
  virtual std::shared_ptr<KWChatVM> systemChat() = 0;
  // Shown buddy and discussion chats, and the clan chats, each newest first.
  virtual std::vector<std::shared_ptr<KWChatVM>> nonSystemChats() = 0;
  virtual std::vector<std::shared_ptr<KWChatVM>> clanChats() = 0;
  virtual ChatSignal getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& userIDs) = 0;
  virtual ChatSignal getOrCreateChatWithChatID(const KWChatObjectID& chat) = 0;
  // Anything that changes the picker's list: chats stored, deleted or
  // reordered, clan chats; each call back until the subscription ends.
  virtual platform::Subscription observeChatList(std::function<void()> apply) = 0;
  // Users updated (their ids).
  virtual platform::Subscription observeUpdatedUsers(
      std::function<void(const std::vector<uint64_t>&)> apply) = 0;
};

}  // namespace tolvan
