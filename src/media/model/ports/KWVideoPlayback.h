#pragma once
// The app's video player for a stream address, presented over the
// front-most screen: the port the media feature's video players (those of
// the route kKWVideoPlayerRoute) implement and its module provides, for the
// features that play a stream of their own (the video channel's live
// channels). Low in the order, with media's value types, so any feature
// can take it.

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
