/*
 * Plays a channel's recorded video in two steps: the provider is built with its player and pane
 * but no streams, then load() asks the manager for them and starts polling the channel. Picks made
 * in the pane come back through changeVideo(), the same path load() uses. Both subscriptions end
 * when ended() fires.
 */
#include "live/pip/KWTVChannelVODPIPProvider.h"

#include "platform/foundation/WeakSelf.h"

#include "live/KWTVManager.h"

namespace tolvan {

std::shared_ptr<KWTVChannelVODPIPProvider> KWTVChannelVODPIPProvider::initWithChannelID(
    uint64_t channelID, const KWTVPlaybackInfo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVChannelVODDetailSource>& detailSource,
    const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker) {
  auto p = std::make_shared<KWTVChannelVODPIPProvider>(std::move(delegate), std::move(manager));
  p->channelID_ = channelID;
  p->video_ = video;
  // No video is handed over here, because the streams arrive later through updateWithStreams().
  p->setUpPlayer(maker, std::nullopt, true);
  if (detailSource) {
    // The pane is owned by the provider, so a strong capture in its callback would keep both alive
    // in a cycle.
    std::weak_ptr<KWTVChannelVODPIPProvider> weak = p;
    p->detail_ = detailSource->makeDetail(channelID, video, [weak](const KWTVPlaybackInfo& picked) {
      if (auto self = weak.lock()) self->changeVideo(picked);
    });
    // Without a pane the title strip made by the base constructor stays as the bottom view.
    if (p->detail_) p->bottomView_ = p->detail_->view();
    p->detailSource_ = detailSource;
  }
  return p;
}

void KWTVChannelVODPIPProvider::load() {
  changeVideo(video_);
  const auto manager = manager_.lock();
  // A second load() requests the streams again but does not poll twice. With the manager gone
  // polling_ stays false, so a later call can still start it.
  if (!manager || polling_) return;
  polling_ = true;
  auto weak = platform::weakSelf(this);
  // What the poll brings (the channel going live, its name) reaches the pane.
  lifetime_.add(manager->didUpdateTVChannelWithID(channelID_)
                    .takeUntil(ended())
                    .subscribe([weak](const KWTVChannel& channel) {
                      auto self = weak.lock();
                      if (self && self->detail_ && self->detailSource_)
                        self->detailSource_->updateChannel(*self->detail_, channel);
                    }));
  manager->setupPollingForChannelID(channelID_, ended(), rx::Signal<rx::Unit>::never());
}

void KWTVChannelVODPIPProvider::changeVideo(const KWTVPlaybackInfo& video) {
  // This must be set before the request, since the reply is matched against it: if 5 is pending
  // when 9 is picked, the reply for 5 finds 9 here and is dropped.
  video_ = video;
  setBottomText(video.name, video.getDurationString());
  const auto manager = manager_.lock();
  if (!manager) return;
  auto weak = platform::weakSelf(this);
  // A failed request, or a list without a recorded HLS stream, leaves the
  // player as it is (loading, or the previous video playing).
  lifetime_.add(manager->playbackStreamForVideo(video.vodID)
                    .takeUntil(ended())
                    .subscribeNext([weak, vodID = video.vodID](const KWTVPlaybackStreamReply& reply) {
                      auto self = weak.lock();
                      // A reply for a video the user has left does not replace the current one's.
                      if (!self || self->video_.vodID != vodID || !reply.streams || !self->player_) return;
                      const auto manager = self->manager_.lock();
                      if (!manager) return;
                      auto chosen = manager->optimalVODStreamFromStreamList(*reply.streams);
                      if (chosen) self->player_->updateWithStreams(*reply.streams, chosen);
                    }));
}

}  // namespace tolvan
