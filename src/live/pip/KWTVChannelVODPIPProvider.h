#pragma once
// A channel's recorded video in the window, on the forum video player with
// its resolution chooser: the video's streams (recorded HLS) come from the
// live manager, which also picks the one to start with (its optimal
// recorded stream: the highest on Wi-Fi, else the lowest); the player gets
// the whole list. The strip under the player names the video; the pane
// comes from the detail source it is made with (the video channel's port).
// The channel is polled while the window is open.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVContentModels.h"
#include "live/pip/KWTVChannelVODDetailSource.h"
#include "live/pip/KWTVForumPlayerPIPProvider.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

class KWTVChannelVODPIPProvider : public KWTVForumPlayerPIPProvider {
 public:
  static std::shared_ptr<KWTVChannelVODPIPProvider> initWithChannelID(
      uint64_t channelID, const KWTVPlaybackInfo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVChannelVODDetailSource>& detailSource,
      const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker);
  using KWTVForumPlayerPIPProvider::KWTVForumPlayerPIPProvider;
  std::string kind() const override { return "KWTVChannelVODPIPProvider"; }
  void load() override;
  uint64_t channelID() const { return channelID_; }
  const KWTVPlaybackInfo& video() const { return video_; }
  // Switches the player to another recorded video in the same window.
  void changeVideo(const KWTVPlaybackInfo& video);

  const std::shared_ptr<platform::ui::ViewController>& detailViewController() const { return detail_; }

 private:
  uint64_t channelID_ = 0;
  KWTVPlaybackInfo video_;
  bool polling_ = false;
  std::shared_ptr<platform::ui::ViewController> detail_;
  std::shared_ptr<KWTVChannelVODDetailSource> detailSource_;
};

}  // namespace tolvan
