#pragma once
// A live channel's picture, as features that show a running match or a
// channel card beside the live screens need it: the channel information's
// "thumbnail" text. The live TV manager provides it.

#include <cstdint>
#include <string>

#include "rx/Signal.h"

namespace tolvan {

class KWTVChannelThumbnails {
 public:
  virtual ~KWTVChannelThumbnails() = default;
  // One value, then completes; fails as the channel information does.
  virtual rx::Signal<std::string> channelThumbnailForID(uint64_t channelID) = 0;
};

}  // namespace tolvan
