#pragma once
// What the Me tab's forum bar asks of the forums: which forum tabs a game's
// portal configuration has, and the way into one of the bar's lists. A port
// of the hub (hub/KWPorts.h) that the Me tab (profiles/screens) reads; the
// newer forum's my-threads module provides it (it knows both forums'
// screens).

#include <cstdint>
#include <optional>

namespace tolvan {

// A forum tab of a game's portal configuration ("Forum" or "ForumV2") and
// the forum it opens.
struct KWMeForumTab {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
};
struct KWMeForumTabs {
  std::optional<KWMeForumTab> forum;
  std::optional<KWMeForumTab> forumV2;
};
// The forum bar's lists: the user's threads, followed users, favourites.
enum class KWMeForumList { MyThreads, Followed, Favorites };

class KWMeForumBarSource {
 public:
  virtual ~KWMeForumBarSource() = default;
  // The forum tabs of a game's portal configuration; none when the game has
  // no configuration.
  virtual std::optional<KWMeForumTabs> forumTabsForGameID(uint32_t gameID) = 0;
  // Opens one of the bar's lists: the newer forum's screen when `forumV2`,
  // else the older forum's, for the tab's forum.
  virtual void navigateToForumList(KWMeForumList list, bool forumV2, const KWMeForumTab& tab) = 0;
};

}  // namespace tolvan
