#pragma once
// What a thread row (plain or with a checkbox) offers its builder: the
// author marks and the display switches (kept here, the same for both rows),
// and the thread it shows.

#include <cstdint>
#include <string>

namespace tolvan {

class KWForumThread;

class KWForumThreadElementProtocol {
 public:
  virtual ~KWForumThreadElementProtocol() = default;
  bool isSpecialUser() const { return isSpecialUser_; }
  void setIsSpecialUser(bool v) { isSpecialUser_ = v; }
  int64_t forumUserTagID() const { return forumUserTagID_; }
  void setForumUserTagID(int64_t v) { forumUserTagID_ = v; }
  bool showUser() const { return showUser_; }
  void setShowUser(bool v) { showUser_ = v; }
  bool showViewComment() const { return showViewComment_; }
  void setShowViewComment(bool v) { showViewComment_ = v; }
  // The comment and like bar under the thread (the plain row only).
  bool showBottomBar() const { return showBottomBar_; }
  void setShowBottomBar(bool v) { showBottomBar_ = v; }
  virtual const KWForumThread& threadContent() const = 0;

 private:
  bool isSpecialUser_ = false;
  int64_t forumUserTagID_ = 0;
  bool showUser_ = false;
  bool showViewComment_ = false;
  bool showBottomBar_ = false;
};

// The thread's title on one line: cut at every line break, empty pieces
// dropped, the rest joined with nothing between them.
std::string kwForumSingleLineTitle(const KWForumThread& thread);

}  // namespace tolvan
