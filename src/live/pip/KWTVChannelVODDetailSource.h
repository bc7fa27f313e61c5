#pragma once
// The port through which the recorded-video window gets the pane under its
// player: the video channel's detail of a channel's recorded video (its
// module provides it). `didSelectVOD` switches the window to a video picked
// in the pane; the window passes each update of the channel (polled while
// it shows) back to the pane it was given.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVChannel.h"
#include "live/KWTVContentModels.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWTVChannelVODDetailSource {
 public:
  virtual ~KWTVChannelVODDetailSource() = default;
  virtual std::shared_ptr<platform::ui::ViewController> makeDetail(
      uint64_t channelID, const KWTVPlaybackInfo& video,
      std::function<void(const KWTVPlaybackInfo&)> didSelectVOD) = 0;
  virtual void updateChannel(platform::ui::ViewController& /*detail*/, const KWTVChannel& /*channel*/) {}
};

}  // namespace tolvan
