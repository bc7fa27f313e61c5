#pragma once
// The routes of the contact screens (shell/KWRoutes.h) that other screens
// open: the contacts' module (contacts/module) registers them, and a caller
// navigates with the UI manager's `navigate(route)`.

#include "hub/KWRoute.h"

namespace tolvan {

// The find-buddies screen (search by id or name, the groups list).
inline constexpr KWRoute<KWNoParams> kKWFindBuddyRoute{"contacts/findBuddy"};
// The new tag's name editor; a tag made there opens its details on top of
// the screen it was opened from.
inline constexpr KWRoute<KWNoParams> kKWCreateTagRoute{"contacts/createTag"};

}  // namespace tolvan
