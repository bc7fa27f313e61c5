#pragma once
// The store's changes the chats tab and the chat option screens follow
// (chats, messages, users, discussions), on the main loop: a port the chat
// feature's module implements over the store of the session in force when
// a screen subscribes (signals that never send once the hub has gone).

#include "rx/Signal.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWChatListStoreChanges {
 public:
  virtual ~KWChatListStoreChanges() = default;
  virtual rx::Signal<KWChatChangeSet> notifChat() = 0;
  virtual rx::Signal<KWMessageChangeSet> notifMessage() = 0;
  virtual rx::Signal<KWIDChangeSet> notifUser() = 0;
  virtual rx::Signal<KWIDChangeSet> notifDiscussion() = 0;
};

}  // namespace tolvan
