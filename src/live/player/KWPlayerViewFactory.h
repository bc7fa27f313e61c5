#pragma once
// Makes the player view for a stream: a KWHLSPlayerView for type 3, nothing
// for any other type. Playback starts only when the caller calls startStream.

#include <cstdint>
#include <memory>
#include <string>

namespace tolvan {

class KWPlayerView;

class KWPlayerViewFactory {
 public:
  static std::shared_ptr<KWPlayerView> playerViewForStreamURL(const std::string& url, uint32_t streamType);
};

}  // namespace tolvan
