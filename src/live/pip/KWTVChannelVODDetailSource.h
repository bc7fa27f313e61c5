#pragma once
// The port through which the recorded-video window gets the pane under its
// player: the video channel's detail of a channel's recorded video (its
// module provides it). `didSelectVOD` switches the window to a video picked
// in the pane.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVContentModels.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWTVChannelVODDetailSource {
 public:
  virtual ~KWTVChannelVODDetailSource() = default;
  virtual std::shared_ptr<platform::ui::ViewController> makeDetail(
      uint64_t channelID, const KWTVPlaybackInfo& video,
      std::function<void(const KWTVPlaybackInfo&)> didSelectVOD) = 0;
};

}  // namespace tolvan
