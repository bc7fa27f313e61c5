#pragma once
// The signed-in user's discussions (group chats) as other features read
// them: whether the user is in one, and its view model fetched afresh. The
// session's discussion manager (contacts/KWDiscussionManager) implements it
// and the contacts' module provides it; the QR codes of groups read it.

#include <cstdint>
#include <memory>

#include "rx/Signal.h"

namespace tolvan {

class KWDiscussionVM;

class KWDiscussions {
 public:
  virtual ~KWDiscussions() = default;
  // The discussion is stored and the signed-in user is among its members.
  virtual bool isCurrentUserMemberOfDiscussion(uint64_t discussionID) = 0;
  // The discussion asked of the server again: its fresh view model, or the
  // request's error.
  virtual rx::Signal<std::shared_ptr<KWDiscussionVM>> updatedDiscussionVM(uint64_t discussionID) = 0;
};

}  // namespace tolvan
