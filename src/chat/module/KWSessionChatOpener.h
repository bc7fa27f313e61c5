#pragma once
// The chats' creation port (ports/KWChatCreation.h) for one hub: each call puts
// the chat creator (chat/KWChatCreator) together over the session then
// signed in (its store, the chat manager's cache, the message list's names,
// the discussion manager for a new discussion and the messenger's name
// limit), so a chat opened after a change of user lands in that user's store.

#include <memory>

#include "ports/KWChatCreation.h"

namespace tolvan {

class KWClientStream;

class KWSessionChatOpener : public KWChatCreation {
 public:
  explicit KWSessionChatOpener(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  rx::Signal<std::shared_ptr<KWChatVM>> getOrCreateChatWithChatID(const KWChatObjectID& id) override;
  rx::Signal<std::shared_ptr<KWChatVM>> getOrCreateChatVMWithUserIDSet(
      const std::set<uint64_t>& userIDs) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
