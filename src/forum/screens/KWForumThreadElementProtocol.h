#pragma once
// What a thread row (plain or with a checkbox) offers its builder: the
// author marks and the display switches, and the thread it shows.

#include <cstdint>
#include <string>

namespace tolvan {

class KWForumThread;

class KWForumThreadElementProtocol {
 public:
  virtual ~KWForumThreadElementProtocol() = default;
  virtual bool isSpecialUser() const = 0;
  virtual void setIsSpecialUser(bool v) = 0;
  virtual int64_t forumUserTagID() const = 0;
  virtual void setForumUserTagID(int64_t v) = 0;
  virtual bool showUser() const = 0;
  virtual void setShowUser(bool v) = 0;
  virtual bool showViewComment() const = 0;
  virtual void setShowViewComment(bool v) = 0;
  virtual const KWForumThread& threadContent() const = 0;
};

// The thread's title on one line: cut at every line break, empty pieces
// dropped, the rest joined with nothing between them.
std::string kwForumSingleLineTitle(const KWForumThread& thread);

}  // namespace tolvan
