#pragma once
// Picks the video track out of a player item's tracks: the forum's video
// player and the live stream player size themselves by it.

#include <optional>
#include <vector>

#include "platform/media/PlayerItemTrack.h"

namespace tolvan {

class KWPlayerUtils {
 public:
  // The asset track of the first item track whose asset track carries video;
  // none for an empty list or one of other media only.
  static std::optional<platform::media::AssetTrack> findVideoAssetTrack(
      const std::vector<platform::media::PlayerItemTrack>& tracks);
};

}  // namespace tolvan
