#pragma once
// What the contact screens ask of the layers above them: the chat engine's
// chat creation and mute state, the root UI stack's navigations, and the
// profile screens (which sit above this folder). A port of the screen's hub
// (hub/KWHubPort.h): the app's assembly provides it; tests provide their own.
// A missing hook does nothing (a navigation opens nothing, a lookup answers
// no).

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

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

struct KWContactsScreenServices {
  using ChatSignal = rx::Signal<std::shared_ptr<KWChatVM>>;

  // --- the chat engine ---
  // The chat's flag has a muted bit (false for a chat that is not stored).
  std::function<bool(const KWChatObjectID&)> isChatMuted;
  // The stored chat, created when missing (none when it cannot be made).
  std::function<ChatSignal(const KWChatObjectID&)> getOrCreateChatWithChatID;
  // One id: the private chat; several: a new discussion with them.
  std::function<ChatSignal(const std::set<uint64_t>& userIDs)> getOrCreateChatVMWithUserIDSet;

  // --- the root UI stack (each returns the navigation's signal, not yet run) ---
  std::function<rx::Signal<rx::Unit>(uint64_t userID)> navigateToUserProfile;
  std::function<rx::Signal<rx::Unit>(const std::shared_ptr<KWChatVM>&)> navigateToNonSystemChat;
  std::function<rx::Signal<rx::Unit>()> navigateToFindBuddy;
  std::function<rx::Signal<rx::Unit>()> navigateToCreateTag;
};

// Whether the discussion's chat is muted, as the hub's chat engine says.
bool kwIsDiscussionMuted(const std::shared_ptr<KWClientStream>& hub, const KWDiscussionVM& discussion);

}  // namespace tolvan
