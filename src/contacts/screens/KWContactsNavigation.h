#pragma once
// What the contact screens open of the other features: a user's profile, a
// chat (the chat route's conversation), find-buddies and a new tag's name
// editor, each by its route on the screen's UI stack. A port the contacts
// module provides (contacts/module/KWContactsRouteNavigation.h); a test that
// taps through to another feature provides its own. The chat engine's mute
// flags and chat creation are the session's ports (ports/KWChats.h,
// ports/KWChatCreation.h).

#include <cstdint>
#include <memory>

#include "ports/KWChatRoutes.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWChatVM;
class KWClientStream;
class KWDiscussionVM;
class KWUserVM;

class KWContactsNavigation {
 public:
  virtual ~KWContactsNavigation() = default;
  // Each returns the navigation's signal, not yet run.
  virtual rx::Signal<rx::Unit> navigateToUserProfile(uint64_t userID) = 0;
  // A clan's conversation by its id and type 6.
  virtual rx::Signal<rx::Unit> navigateToChat(const KWChatParams& chat) = 0;
  virtual rx::Signal<rx::Unit> navigateToFindBuddy() = 0;
  virtual rx::Signal<rx::Unit> navigateToCreateTag() = 0;
};

// Whether the discussion's chat is muted, as the session's chats say.
bool kwIsDiscussionMuted(const std::shared_ptr<KWClientStream>& hub, const KWDiscussionVM& discussion);

}  // namespace tolvan
