#pragma once
// What a thread row (plain or with a checkbox) offers its builder: the
// author marks and the display switches (the same for both rows), and the
// thread it shows.

#include <cstdint>
#include <string>

#include "forum/screens/KWForumThreadDisplaySwitches.h"

namespace tolvan {

class KWForumThread;

class KWForumThreadElementProtocol : public KWForumThreadDisplaySwitches {
 public:
  virtual ~KWForumThreadElementProtocol() = default;
  bool isSpecialUser() const { return isSpecialUser_; }
  void setIsSpecialUser(bool v) { isSpecialUser_ = v; }
  int64_t forumUserTagID() const { return forumUserTagID_; }
  void setForumUserTagID(int64_t v) { forumUserTagID_ = v; }
  virtual const KWForumThread& threadContent() const = 0;

 private:
  bool isSpecialUser_ = false;
  int64_t forumUserTagID_ = 0;
};

// The thread's title on one line: cut at every line break, empty pieces
// dropped, the rest joined with nothing between them.
std::string kwForumSingleLineTitle(const KWForumThread& thread);

}  // namespace tolvan
