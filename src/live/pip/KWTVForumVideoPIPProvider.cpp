/*
 * Builds the two forum video providers, one with the video alone and one with a comments pane
 * below it. The factories fill in the content first, then make the player, and for comments ask
 * the maker for a pane last. Afterwards the pane follows the window's orientation and supplies the
 * bottom view and its safe-area colour; without a pane these fall back to the strip and no colour.
 */
#include "live/pip/KWTVForumVideoPIPProvider.h"

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

std::shared_ptr<KWTVForumVideoOnlyPIPProvider> KWTVForumVideoOnlyPIPProvider::initWithForumVideo(
    const KWForumVideo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker) {
  auto p = std::make_shared<KWTVForumVideoOnlyPIPProvider>(std::move(delegate), std::move(manager));
  p->video_ = video;
  // Unlike a recorded channel video, the content is known now, so the player gets it at once and
  // offers no resolution chooser.
  p->setUpPlayer(maker, video, false);
  return p;
}

std::shared_ptr<KWTVForumCommentPIPProvider> KWTVForumCommentPIPProvider::initWithCommentObjectID(
    const std::string& commentObjectID, std::optional<uint64_t> forumID, std::optional<KWForumVideo> video,
    std::weak_ptr<KWTVPipViewProviderDelegate> delegate, std::shared_ptr<KWTVManager> manager,
    const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker,
    const std::shared_ptr<KWTVForumCommentsPaneMaker>& commentsMaker) {
  auto p = std::make_shared<KWTVForumCommentPIPProvider>(std::move(delegate), std::move(manager));
  p->commentObjectID_ = commentObjectID;
  // The parameter is empty of use after this move, so everything below reads p->video_.
  p->video_ = std::move(video);
  // A forum thread's comments are the forum's own (its entry bar's mode
  // follows the forum the portal runs, and it shares no link); a video
  // outside a forum shares the video's own address.
  auto& request = p->commentsRequest_;
  request.commentObjectID = commentObjectID;
  request.forumID = forumID;
  // Forum 101 with a maker that reports the newer forum gives 2. Without a forum id, or without a
  // maker, the result is 1 and the maker is not asked.
  request.entryBarMode = forumID && commentsMaker && commentsMaker->useV2Forum() ? 2 : 1;
  if (!forumID && p->video_) request.shareURL = p->video_->shareableURL();
  p->setUpPlayer(maker, p->video_, false);
  if (commentsMaker) {
    std::weak_ptr<KWTVForumCommentPIPProvider> weak = p;
    // The pane may outlive a host or its controller, so each link is checked when asked and a
    // missing one gives null. Capturing weakly also avoids a cycle, as the provider owns the pane.
    p->comments_ = commentsMaker->makeCommentsPane(request, [weak]() -> platform::ui::View* {
      auto self = weak.lock();
      auto host = self ? self->delegate_.lock() : nullptr;
      auto* controller = host ? host->viewControllerContainingViewForPipProvider(*self) : nullptr;
      return controller ? controller->view().get() : nullptr;
    });
  }
  return p;
}

void KWTVForumCommentPIPProvider::setStopAutoLoad(bool stop) {
  KWTVForumVideoPIPProvider::setStopAutoLoad(stop);
  if (player_) player_->setStopAutoLoad(stop);
}

std::optional<platform::Color> KWTVForumCommentPIPProvider::colorBottomSafeArea() const {
  if (!comments_) return std::nullopt;
  return comments_->bottomBarColor();
}

void KWTVForumCommentPIPProvider::tvPIPViewDidChangeOrientation(KWTVPIPView& window) {
  if (!comments_) return;
  // 3 and 4 are the landscape values. Every other value shows the bar, so 1 and 2 both count as
  // portrait.
  const int64_t orientation = window.orientation();
  if (orientation == 3 || orientation == 4) {
    // Across the turned player there is no room for the bar: the draft is
    // kept for the way back.
    comments_->dismissActiveInput();
    comments_->setShowBottomBar(false);
  } else {
    comments_->setShowBottomBar(true);
  }
}

std::shared_ptr<const KWAnalyticsModel> KWTVForumCommentPIPProvider::analyticsTimestampWithStart(
    platform::WallTime start) {
  auto* w = window();
  auto env = w ? w->environment() : nullptr;
  // The game id is passed as a function, so it is read when that function is called. With no
  // window there is no environment, and the answer is none.
  return viewingRecordWithStart(
      start, [env]() -> std::optional<uint32_t> { return env ? env->portalGameID() : std::nullopt; });
}

std::shared_ptr<platform::ui::View> KWTVForumCommentPIPProvider::bottomView() const {
  return comments_ ? comments_->view() : KWTVForumVideoPIPProvider::bottomView();
}

}  // namespace tolvan
