/*
 * Checks the id, then turns the configured API base into a stream address by replacing its
 * "/youtube/v3" ending, and answers none when the id or the base does not fit.
 */
#include "videochannel/KWZeltVideoStream.h"

#include "videochannel/KWZeltWebService.h"

namespace tolvan {

std::optional<std::string> kwZeltStreamURLForVideoID(const std::string& videoID) {
  if (videoID.empty() || videoID.size() > 64) return std::nullopt;
  for (char c : videoID) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return std::nullopt;
  }
  std::string base = KWZeltWebSettings::fromConfiguration().youtubeBaseURL;
  const std::string suffix = "/youtube/v3";
  // An unconfigured host leaves the base empty; the length test comes first so the subtraction
  // cannot wrap below zero.
  if (base.size() < suffix.size() || base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  base.resize(base.size() - suffix.size());
  if (base.rfind("https://", 0) != 0 && base.rfind("http://", 0) != 0) return std::nullopt;
  return base + "/vod/" + videoID + "/360.m3u8";
}

}  // namespace tolvan
