#pragma once
// The forum-video window's comments pane (live/pip's port
// KWTVForumCommentsPaneMaker): the comment list of the video's thread
// (`KWCommentsView` with its entry bar, pull to refresh and the thread's
// summary row), whose pushed screens go on the UI manager's front-most
// navigation controller (the window's own while it is full) and whose
// pop-ups stand on the view the window hands over. The newer forum's
// adaptor (its feature's port) tells whether the portal runs that forum.

#include <memory>

#include "live/pip/KWTVForumCommentsPane.h"

namespace tolvan {

class KWClientStream;

class KWCommentsPIPPaneMaker : public KWTVForumCommentsPaneMaker {
 public:
  explicit KWCommentsPIPPaneMaker(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWTVForumCommentsPane> makeCommentsPane(
      const KWTVForumCommentsPaneRequest& request,
      std::function<platform::ui::View*()> presenterView) override;
  bool useV2Forum() const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
