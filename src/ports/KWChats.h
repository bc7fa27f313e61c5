#pragma once
// The session's chats as the features below the chat screens use them: the
// contacts' managers tell the chat engine that a buddy's or discussion's chat
// went, block a buddy's chat and refresh the session list; the contact
// screens read the mute flags (the chats they open: ports/KWChatCreation.h). The
// session's chat manager (chat/KWChatManager) implements it and the chats'
// module provides it, so nothing below the chats names the chat engine.

#include <cstdint>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChats {
 public:
  virtual ~KWChats() = default;
  // The chat's flag has a muted bit (false for a chat that is not stored).
  virtual bool isChatMuted(const KWChatObjectID& id) = 0;
  // The chats whose flags changed (muted, blocked), as they change.
  virtual rx::Signal<std::vector<KWChatObjectID>> didUpdateChatFlag() const = 0;
  // The chats are gone (a buddy removed, a discussion left or deleted).
  virtual void deletedChat(const std::vector<KWChatObjectID>& ids) = 0;
  virtual rx::Signal<rx::Unit> chatBlock(const KWChatObjectID& id, bool block) = 0;
  // The server's list of sessions asked again.
  virtual rx::Signal<rx::Unit> updateAllSessionInfo() = 0;
};

}  // namespace tolvan
