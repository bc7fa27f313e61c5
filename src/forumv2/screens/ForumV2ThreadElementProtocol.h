#pragma once
// What a Forum V2 thread row (plain or selectable) offers the datasource that
// fills it: the author marks and display switches, the same for both rows,
// and the thread it shows.

#include <cstdint>

#include "forum/screens/KWForumThreadDisplaySwitches.h"
#include "forumv2/ForumV2Thread.h"

namespace tolvan {

// The display switches are the older forum's rows' (the bottom bar aside,
// which these rows do not draw).
class ForumV2ThreadElementProtocol : public KWForumThreadDisplaySwitches {
 public:
  virtual ~ForumV2ThreadElementProtocol() = default;
  bool isSpecialUser() const { return isSpecialUser_; }
  void setIsSpecialUser(bool v) { isSpecialUser_ = v; }
  int64_t forumUserTagID() const { return forumUserTagID_; }
  void setForumUserTagID(int64_t v) { forumUserTagID_ = v; }
  const ForumV2Thread& threadContent() const { return threadContent_; }
  // The title a row shows stays the one computed when the row was made.
  void setThreadContent(ForumV2Thread thread) { threadContent_ = std::move(thread); }

 protected:
  explicit ForumV2ThreadElementProtocol(ForumV2Thread thread) : threadContent_(std::move(thread)) {}

 private:
  bool isSpecialUser_ = false;
  int64_t forumUserTagID_ = 0;
  ForumV2Thread threadContent_;
};

}  // namespace tolvan
