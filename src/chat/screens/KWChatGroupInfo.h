#pragma once
// What the chat screens show of a discussion or a clan (the title, the chat
// picker's rows), each from the side that keeps it: `KWChatDiscussionInfo`,
// which the chat feature's module implements over its hub's discussion
// manager, and `KWChatClanInfo`, which the clans' module implements over its
// clan list (a hub without the clans feature has none: a clan chat then has
// no name of its own). Both hold their managers weakly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWChatGroupInfo {
  std::string displayName;  // empty: no name of its own
  std::string shownName;    // as lists show it: its own name, else one made of its members
  uint64_t memberCount = 0;
  bool isCurrentUserMember = true;
};

class KWChatDiscussionInfo {
 public:
  virtual ~KWChatDiscussionInfo() = default;
  virtual std::optional<KWChatGroupInfo> discussion(uint64_t discussionID) = 0;
  // Ids of discussions whose membership changed, and of deleted ones.
  virtual rx::Signal<std::vector<uint64_t>> updatedDiscussions() = 0;
  virtual rx::Signal<std::vector<uint64_t>> deletedDiscussions() = 0;
  // Discussions whose stored record or membership changed, each call back
  // until the subscription ends.
  virtual platform::Subscription observeUpdatedDiscussions(
      std::function<void(const std::vector<uint64_t>&)> apply) = 0;
};

class KWChatClanInfo {
 public:
  virtual ~KWChatClanInfo() = default;
  virtual std::optional<KWChatGroupInfo> clan(uint64_t clanID) = 0;
  // The clan list changed (names, members).
  virtual rx::Signal<rx::Unit> updatedClans() = 0;
};

}  // namespace tolvan
