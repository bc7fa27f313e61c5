#pragma once
// The comments of an older-forum thread as the forum opens them beside its
// page: the comment service's object id of the thread. The session's comment
// manager (comments/KWCommentManager) implements it and the comments' module
// provides it; without the comments a thread's page opens without its list.

#include <cstdint>
#include <string>

namespace tolvan {

class KWForumThreadComments {
 public:
  virtual ~KWForumThreadComments() = default;
  // The object id of the thread's comments in `region` (the portal's game
  // and the test servers' switch are the comment manager's).
  virtual std::string commentObjectIDForForumThread(uint64_t threadID, const std::string& region) const = 0;
};

}  // namespace tolvan
