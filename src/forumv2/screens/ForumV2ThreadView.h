#pragma once
// One Forum V2 thread as its list rows draw it: the older forum's thread row
// (title line with the recommended tag, title, picture and link markers;
// the detail line with the author, a hairline, the update time and the view
// and comment counts) with the poll badge between the two when the thread
// carries a poll. Explicit frames from the view's width; the rows measure
// their heights on an off-screen instance.

#include <memory>
#include <optional>
#include <string>

#include "forum/screens/KWForumThreadView.h"
#include "forumv2/ForumV2Thread.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class ForumV2ThreadListVoteView;

class ForumV2ThreadView : public KWForumThreadView {
 public:
  static constexpr double kVoteHeight = 60;

  // Made and registered with the theme manager.
  static std::shared_ptr<ForumV2ThreadView> create(KWScreenContext context);
  explicit ForumV2ThreadView(KWScreenContext context);
  ~ForumV2ThreadView() override;
  std::string className() const override { return "ForumV2ThreadView"; }

  void updateThreadContent(const ForumV2Thread& thread, const std::string& title, bool isSpecialUser,
                           int64_t forumUserTagID, bool showUser, bool showViewComment);

  const std::optional<ForumV2Thread>& threadContent() const { return threadContent_; }
  ForumV2ThreadListVoteView& voteView() const { return *voteView_; }

 protected:
  double layoutBelowContent(double y, double width) override;

 private:
  std::optional<ForumV2Thread> threadContent_;
  std::shared_ptr<ForumV2ThreadListVoteView> voteView_;
};

}  // namespace tolvan
