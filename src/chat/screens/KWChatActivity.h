#pragma once
// Whether a person is looking at a chat: its screen on top of the
// front-most navigation controller, its view in a window and shown, and the
// app not in the background (a message of that chat then needs no
// notification).

#include <cstdint>

#include "platform/ui/Forward.h"

namespace tolvan {

bool kwIsNonSystemChatActive(const platform::ui::NavigationController* front, uint64_t chatID);
bool kwIsSystemChatActive(const platform::ui::NavigationController* front);

}  // namespace tolvan
