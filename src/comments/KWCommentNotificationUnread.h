#pragma once
// The unread comment notifications of one game: as the per-region poll lists
// them (KWCommentNotificationUnreadByGame, under "game_unread_list") and as
// the per-game request answers (KWCommentNotificationUnread, the whole reply).
//
// The per-region record's "last_modify_time" has its own reading: the number
// 0 means no date (the game has no notifications to show), any other number
// and any numeric string a date; another kind (null included) fails the
// whole answer.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"

namespace tolvan {

struct KWCommentNotificationUnreadByGame {
  uint32_t gameID = 0;
  uint64_t unreadCount = 0;
  std::optional<platform::WallTime> lastModifyTime;

  bool shouldShowNotifs() const { return lastModifyTime.has_value(); }

  static platform::Result<KWCommentNotificationUnreadByGame> fromJSON(const nlohmann::json& object);
  // The "game_unread_list" of a per-region answer; one bad record fails it.
  static platform::Result<std::vector<KWCommentNotificationUnreadByGame>> listFromReply(
      const nlohmann::json& reply);
};

struct KWCommentNotificationUnread {
  uint64_t unreadCount = 0;
  std::optional<platform::WallTime> lastModifyTime;

  static platform::Result<KWCommentNotificationUnread> fromJSON(const nlohmann::json& object);
};

}  // namespace tolvan
