#pragma once
// The unread comment notices of each game, as the rows that name a game
// show them (the choose-game list, the Me tab's games, the portal page):
// the session's comment manager implements it (comments/KWCommentManager),
// a reader finds it on its hub (`ports().find<KWCommentUnread>()`); with the
// comments left out of the app's list there is none, and a row shows none.

#include <cstdint>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWCommentUnread {
 public:
  virtual ~KWCommentUnread() = default;
  // The game's unread notices of the hub's region that came after its red
  // dot was last seen.
  virtual uint64_t unreadCountByRegionAfterRedDotForGameID(uint32_t gameID) const = 0;
  // Whether the game shows comment notices at all (its portal has no older
  // forum tab of its own).
  virtual bool shouldShowNotifsForGameID(uint32_t gameID) const = 0;
  // Sends whenever the unread counts may have changed.
  virtual rx::Signal<rx::Unit> didUpdateNotifUnreadCount() const = 0;
};

}  // namespace tolvan
