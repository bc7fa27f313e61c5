#pragma once
// The routes of the contact screens (shell/KWRoutes.h) that other screens
// open: the contacts' module (contacts/module) registers them, and a caller
// navigates with the UI manager's `navigate(route)`.

#include <cstdint>
#include <vector>

#include "hub/KWRoute.h"

namespace tolvan {

// The find-buddies screen (search by id or name, the groups list).
inline constexpr KWRoute<KWNoParams> kKWFindBuddyRoute{"contacts/findBuddy"};
// The new tag's name editor; a tag made there opens its details on top of
// the screen it was opened from.
inline constexpr KWRoute<KWNoParams> kKWCreateTagRoute{"contacts/createTag"};
// The contact picker in a navigation controller over the front-most
// screen, the given users fixed, the all-buddies group open, no groups
// entry: the chosen ids on Done (the picker then closes); closing it fails
// with the user-cancelled error. `limit` is read signed (below 0 counts as
// 1; 0 is no limit).
struct KWContactSelectParams {
  int64_t limit = 0;
  std::vector<uint64_t> initialUids;
  uint32_t mode = 0;
};
inline constexpr KWRoute<KWContactSelectParams, std::vector<uint64_t>> kKWContactSelectRoute{
    "contacts/select"};

}  // namespace tolvan
