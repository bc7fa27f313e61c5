#pragma once
// Where the video channel plays a video of the video site: the site's own
// player (a downloaded script) never runs here; a video is played from the
// site host's recorded-stream path ("<origin>/vod/<id>/360.m3u8") by the
// app's HLS player. Only ids made of letters, digits, "-" and "_" (at most
// 64) have a stream, so an id can never change the path.

#include <optional>
#include <string>

#include "media/model/ports/KWVideoSiteStreams.h"

namespace tolvan {

std::optional<std::string> kwZeltStreamURLForVideoID(const std::string& videoID);

// The same path as the port other features play a video-site video through
// (the forum's links); the module provides it.
class KWZeltVideoStreams : public KWVideoSiteStreams {
 public:
  std::optional<std::string> streamURLForVideoID(const std::string& videoID) const override {
    return kwZeltStreamURLForVideoID(videoID);
  }
};

}  // namespace tolvan
