#pragma once
// The discussions (group chats) the chats tab and the group options screen
// show and change: their view models, membership and deletion signals,
// renaming, adding and removing members, leaving. A port the chat feature's
// module implements over its hub's discussion manager, held weakly (a
// request answers the wrong-session error once the hub has gone).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWDiscussionVM;

class KWChatListDiscussions {
 public:
  using IDs = std::vector<uint64_t>;
  using DiscussionPtr = std::shared_ptr<KWDiscussionVM>;
  using Nil = rx::Signal<rx::Unit>;
  virtual ~KWChatListDiscussions() = default;
  virtual DiscussionPtr discussionVMWithDiscussionID(uint64_t discussionID) = 0;
  virtual std::vector<DiscussionPtr> discussionVMArrWithDiscussionIDArr(const IDs& discussionIDs) = 0;
  virtual rx::Signal<IDs> didUpdateDiscussionMembership() = 0;
  virtual rx::Signal<IDs> didDeleteDiscussion() = 0;
  virtual Nil updateDiscussionName(const std::string& name, uint64_t discussionID) = 0;
  virtual Nil addMembers(const IDs& userIDs, uint64_t discussionID) = 0;
  virtual Nil kickMembers(const IDs& userIDs, uint64_t discussionID) = 0;
  virtual Nil leaveDiscussion(uint64_t discussionID) = 0;
};

}  // namespace tolvan
