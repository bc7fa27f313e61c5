#include "live/pip/KWTVForumVideoPIPProvider.h"

#include "platform/foundation/URL.h"

namespace tolvan {

std::shared_ptr<KWTVForumVideoOnlyPIPProvider> KWTVForumVideoOnlyPIPProvider::initWithForumVideo(
    const std::string& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVForumVideoOnlyPIPProvider>(std::move(delegate), std::move(manager));
  p->video_ = video;
  p->setUpScreen();
  return p;
}

std::shared_ptr<KWTVForumCommentPIPProvider> KWTVForumCommentPIPProvider::initWithCommentObjectID(
    const std::string& commentObjectID, std::optional<uint64_t>, std::optional<std::string> video,
    std::weak_ptr<KWTVPipViewProviderDelegate> delegate, std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVForumCommentPIPProvider>(std::move(delegate), std::move(manager));
  p->commentObjectID_ = commentObjectID;
  p->video_ = std::move(video);
  p->setUpScreen();
  return p;
}

void KWTVForumVideoPIPProvider::load() {
  KWTVChannelStreams streams;
  streams.streams = std::vector<KWTVChannelStreamInfo>{};
  if (video_)
    if (auto url = platform::URL::parse(*video_)) streams.streams->push_back({3, 0, 0, *url});
  streamVC_->setStreams(streams);
}

}  // namespace tolvan
