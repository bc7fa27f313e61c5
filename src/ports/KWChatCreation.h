#pragma once
// Getting or creating the chat a screen below the chat screens opens (the
// contact screens, the web pages' bridge): the chat's view model from the
// session's store and chat cache, made when missing. The chats' module
// provides it (chat/module/KWSessionChatOpener), the one place that puts the
// chat creator together; the caller then opens it by the chat route
// (ports/KWChatRoutes.h).

#include <cstdint>
#include <memory>
#include <set>

#include "rx/Signal.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;

class KWChatCreation {
 public:
  virtual ~KWChatCreation() = default;
  // The stored chat, created when missing (none when it cannot be made).
  virtual rx::Signal<std::shared_ptr<KWChatVM>> getOrCreateChatWithChatID(const KWChatObjectID& id) = 0;
  // One id: the private chat; several: a new discussion with them.
  virtual rx::Signal<std::shared_ptr<KWChatVM>> getOrCreateChatVMWithUserIDSet(
      const std::set<uint64_t>& userIDs) = 0;
};

}  // namespace tolvan
