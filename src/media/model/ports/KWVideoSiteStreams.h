#pragma once
// Where a video of the video site plays (a forum thread's video-site link):
// the port the video channel implements with its recorded-stream path and
// its module provides. An app without the video channel has none, and such
// a video has no stream.

#include <optional>
#include <string>

namespace tolvan {

class KWVideoSiteStreams {
 public:
  virtual ~KWVideoSiteStreams() = default;
  // The HLS address of the video `videoID`, or none for an id that has no stream.
  virtual std::optional<std::string> streamURLForVideoID(const std::string& videoID) const = 0;
};

}  // namespace tolvan
