#pragma once
// What the contact screens ask of the layers above them: the root UI stack's
// navigations (the chat they open, the profile screens). The chat engine's
// mute flags and chat creation are the session's ports (ports/KWChats.h,
// ports/KWChatCreation.h). A port of the screen's hub
// (hub/KWHubPort.h): the app's assembly provides it; tests provide their own.
// A missing hook does nothing (a navigation opens nothing, a lookup answers
// no).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "ports/KWChatRoutes.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class KWClientStream;
class KWDiscussionVM;
class KWUserVM;

struct KWContactsScreenServices {
  // --- the root UI stack (each returns the navigation's signal, not yet run) ---
  std::function<rx::Signal<rx::Unit>(uint64_t userID)> navigateToUserProfile;
  // The chat route's conversation (a clan's by its id and type 6).
  std::function<rx::Signal<rx::Unit>(const KWChatParams&)> navigateToChat;
  std::function<rx::Signal<rx::Unit>()> navigateToFindBuddy;
  std::function<rx::Signal<rx::Unit>()> navigateToCreateTag;
};

// Whether the discussion's chat is muted, as the session's chats say.
bool kwIsDiscussionMuted(const std::shared_ptr<KWClientStream>& hub, const KWDiscussionVM& discussion);

}  // namespace tolvan
