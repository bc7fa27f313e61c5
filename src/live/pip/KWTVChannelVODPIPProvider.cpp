#include "live/pip/KWTVChannelVODPIPProvider.h"

#include "live/KWTVManager.h"

namespace tolvan {

std::shared_ptr<KWTVChannelVODPIPProvider> KWTVChannelVODPIPProvider::initWithChannelID(
    uint64_t channelID, const KWTVPlaybackInfo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVChannelVODDetailSource>& detailSource) {
  auto p = std::make_shared<KWTVChannelVODPIPProvider>(std::move(delegate), std::move(manager));
  p->channelID_ = channelID;
  p->video_ = video;
  p->setUpScreen();
  if (detailSource) {
    std::weak_ptr<KWTVChannelVODPIPProvider> weak = p;
    p->detail_ = detailSource->makeDetail(channelID, video, [weak](const KWTVPlaybackInfo& picked) {
      if (auto self = weak.lock()) self->changeVideo(picked);
    });
    if (p->detail_) p->bottomView_ = p->detail_->view();
    p->detailSource_ = detailSource;
  }
  return p;
}

void KWTVChannelVODPIPProvider::load() {
  changeVideo(video_);
  if (!manager_ || polling_) return;
  polling_ = true;
  std::weak_ptr<KWTVChannelVODPIPProvider> weak =
      std::static_pointer_cast<KWTVChannelVODPIPProvider>(shared_from_this());
  // What the poll brings (the channel going live, its name) reaches the pane.
  lifetime_.add(manager_->didUpdateTVChannelWithID(channelID_)
                    .takeUntil(ended())
                    .subscribe([weak](const KWTVChannel& channel) {
                      auto self = weak.lock();
                      if (self && self->detail_ && self->detailSource_)
                        self->detailSource_->updateChannel(*self->detail_, channel);
                    }));
  manager_->setupPollingForChannelID(channelID_, ended(), rx::Signal<rx::Unit>::never());
}

void KWTVChannelVODPIPProvider::changeVideo(const KWTVPlaybackInfo& video) {
  video_ = video;
  setBottomText(video.name, video.getDurationString());
  KWTVChannel channel;
  channel.channelID = channelID_;
  channel.name = video.name;
  streamVC_->setChannel(channel);
  if (!manager_) return;
  std::weak_ptr<KWTVChannelVODPIPProvider> weak =
      std::static_pointer_cast<KWTVChannelVODPIPProvider>(shared_from_this());
  const uint64_t channelID = channelID_;
  lifetime_.add(manager_->playbackStreamForVideo(video.vodID)
                    .takeUntil(ended())
                    .subscribe(
                        [weak, channelID, vodID = video.vodID](const KWTVPlaybackStreamReply& reply) {
                          auto self = weak.lock();
                          // A reply for a video the user has left does not replace the current one's.
                          if (!self || self->video_.vodID != vodID) return;
                          KWTVChannelStreams streams = KWTVChannelStreams::emptyWithChannelID(channelID);
                          if (reply.streams) streams.streams = reply.streams;
                          self->streamVC_->setStreams(streams);
                        },
                        [weak, channelID, vodID = video.vodID](const platform::Error&) {
                          if (auto self = weak.lock(); self && self->video_.vodID == vodID)
                            self->streamVC_->setStreams(KWTVChannelStreams::emptyWithChannelID(channelID));
                        }));
}

}  // namespace tolvan
