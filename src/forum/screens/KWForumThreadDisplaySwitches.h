#pragma once
// What a thread row shows besides the thread: the author, the view and
// comment counts, the comment and like bar under it (the plain row only).
// A list's logic holds the switches its rows take; a new row copies them
// whole (`setDisplaySwitches`), so a switch added here reaches every row.
// The newer forum's rows take the same switches.

namespace tolvan {

class KWForumThreadDisplaySwitches {
 public:
  bool showUser() const { return showUser_; }
  void setShowUser(bool v) { showUser_ = v; }
  bool showViewComment() const { return showViewComment_; }
  void setShowViewComment(bool v) { showViewComment_ = v; }
  bool showBottomBar() const { return showBottomBar_; }
  void setShowBottomBar(bool v) { showBottomBar_ = v; }
  void setDisplaySwitches(const KWForumThreadDisplaySwitches& other) { *this = other; }

 protected:
  KWForumThreadDisplaySwitches() = default;
  KWForumThreadDisplaySwitches(const KWForumThreadDisplaySwitches&) = default;
  KWForumThreadDisplaySwitches& operator=(const KWForumThreadDisplaySwitches&) = default;
  ~KWForumThreadDisplaySwitches() = default;

 private:
  bool showUser_ = false;
  bool showViewComment_ = false;
  bool showBottomBar_ = false;
};

}  // namespace tolvan
