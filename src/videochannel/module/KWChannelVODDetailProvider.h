#pragma once
// The recorded-video window's detail pane (live/pip's port
// KWTVChannelVODDetailSource): the video channel's ChannelVODDetailViewController
// over the hub's live TV manager (pages of a channel's recorded videos, its
// information and follows), the session, and the live navigation (a guest's
// follow tap lands on the channel's live stream after login).

#include <memory>

#include "live/pip/KWTVChannelVODDetailSource.h"

namespace tolvan {

class KWClientStream;

class KWChannelVODDetailProvider : public KWTVChannelVODDetailSource {
 public:
  explicit KWChannelVODDetailProvider(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<platform::ui::ViewController> makeDetail(
      uint64_t channelID, const KWTVPlaybackInfo& video,
      std::function<void(const KWTVPlaybackInfo&)> didSelectVOD) override;
  void updateChannel(platform::ui::ViewController& detail, const KWTVChannel& channel) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
