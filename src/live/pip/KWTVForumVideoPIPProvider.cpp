#include "live/pip/KWTVForumVideoPIPProvider.h"

namespace tolvan {

std::shared_ptr<KWTVForumVideoOnlyPIPProvider> KWTVForumVideoOnlyPIPProvider::initWithForumVideo(
    const KWForumVideo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker) {
  auto p = std::make_shared<KWTVForumVideoOnlyPIPProvider>(std::move(delegate), std::move(manager));
  p->video_ = video;
  p->setUpPlayer(maker, video, false);
  return p;
}

std::shared_ptr<KWTVForumCommentPIPProvider> KWTVForumCommentPIPProvider::initWithCommentObjectID(
    const std::string& commentObjectID, std::optional<uint64_t>, std::optional<KWForumVideo> video,
    std::weak_ptr<KWTVPipViewProviderDelegate> delegate, std::shared_ptr<KWTVManager> manager,
    const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker) {
  auto p = std::make_shared<KWTVForumCommentPIPProvider>(std::move(delegate), std::move(manager));
  p->commentObjectID_ = commentObjectID;
  p->video_ = std::move(video);
  p->setUpPlayer(maker, p->video_, false);
  return p;
}

void KWTVForumCommentPIPProvider::setStopAutoLoad(bool stop) {
  KWTVForumVideoPIPProvider::setStopAutoLoad(stop);
  if (player_) player_->setStopAutoLoad(stop);
}

}  // namespace tolvan
