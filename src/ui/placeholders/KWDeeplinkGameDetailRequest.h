#pragma once
// Stand-in of the notifications and deep links' request to open a game's
// detail page until that subsystem builds it: the game and whether the page
// opens on the user's own part.

#include <cstdint>

namespace tolvan {

struct KWDeeplinkGameDetailRequest {
  uint32_t gameID = 0;
  bool me = false;
};

}  // namespace tolvan
