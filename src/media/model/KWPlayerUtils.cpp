/*
 * Scans the item tracks in order and returns the first video one by value, whatever its size.
 */
#include "media/model/KWPlayerUtils.h"

namespace tolvan {

std::optional<platform::media::AssetTrack> KWPlayerUtils::findVideoAssetTrack(
    const std::vector<platform::media::PlayerItemTrack>& tracks) {
  for (const auto& track : tracks)
    if (track.assetTrack.mediaType == platform::media::kMediaTypeVideo) return track.assetTrack;
  return std::nullopt;
}

}  // namespace tolvan
