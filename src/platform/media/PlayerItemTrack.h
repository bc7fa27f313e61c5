#pragma once
// A track of a player's current item as the media framework lists it: its
// asset track, with the kind of media it carries and, for pictures, the
// natural size in pixels.

#include <string>

#include "platform/ui/Geometry.h"

namespace platform::media {

inline constexpr const char* kMediaTypeVideo = "vide";
inline constexpr const char* kMediaTypeAudio = "soun";

struct AssetTrack {
  std::string mediaType;
  ui::Size naturalSize;
  bool operator==(const AssetTrack&) const = default;
};

struct PlayerItemTrack {
  AssetTrack assetTrack;
};

}  // namespace platform::media
