#pragma once
// The app's video player for a stream address, as the video channel manager
// plays a live channel's stream: presented over the front-most screen. The
// media feature's video players (those of the route kKWVideoPlayerRoute)
// implement it and its module provides them.

#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWVideoPlayback {
 public:
  virtual ~KWVideoPlayback() = default;
  // At once; one value once the player is presented, nothing without a
  // screen to present it over. With `closeOnError` a playback error closes it.
  virtual rx::Signal<rx::Unit> presentVideoPlayerForURL(const std::string& url, bool closeOnError) = 0;
};

}  // namespace tolvan
