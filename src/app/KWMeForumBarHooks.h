#pragma once
// The Me tab's forum bar as the app assembles it: which forum tabs the
// portal game's configuration has, and where each of the bar's lists goes.
// A game with a "ForumV2" tab opens the newer forum's screens (its tab wins
// when both exist); a game with only a "Forum" tab opens the older forum's.

#include <cstdint>
#include <optional>

#include "profiles/screens/KWProfileScreenServices.h"

namespace tolvan {

class KWClientStream;

// The configuration is the script host's copy of the game's portal page,
// else the one the app ships. A tab without a forum id of its own takes the
// deployment's: "forum.portalForumID" for the older forum,
// "forumV2.portalForums" (by game) for the newer one. None: no tab.
std::optional<KWMeForumTabs> kwMeForumTabsForGameID(KWClientStream& hub, uint32_t gameID);

// Opens one of the bar's lists in the forum `tab` belongs to.
void kwNavigateToMeForumList(KWClientStream& hub, KWMeForumList list, bool forumV2, const KWMeForumTab& tab);

}  // namespace tolvan
