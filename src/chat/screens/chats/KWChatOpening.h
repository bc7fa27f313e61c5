#pragma once
// Opening the chat of the users picked in a contact picker (the Chats tab's
// new chat, a buddy chat's "form a group"): the loading HUD on the picker,
// then the one-to-one chat of one user or a new discussion of several
// through the UI manager, or "ky_hud_fail_to_create_chat" on the picker,
// which stays open, when no chat could be had.

#include <cstdint>
#include <set>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWScreenContext;

// The wait ends with the returned subscription.
platform::Subscription kwOpenChatOfPickedUsers(const KWScreenContext& context,
                                               platform::ui::ViewController& picker,
                                               const std::set<uint64_t>& userIDs);

}  // namespace tolvan
