#include "media/model/KWForumVideo.h"

#include "media/model/KWVideoLinks.h"

namespace tolvan {

KWForumVideo KWForumVideo::videoWithURL(const std::string& url) {
  KWForumVideo video;
  if (KWVideoLinks::isYoutubeURL(url)) {
    if (auto id = KWVideoLinks::youtubeIDFromURL(url)) {
      video.type = kTypeVideoSite;
      video.youtubeIdentifier = *id;
      if (auto thumb = KWVideoLinks::HDThumbURLFromYoutubeURL(url)) video.thumbURL = thumb->absoluteString();
      return video;
    }
  }
  video.type = kTypeStream;
  video.streamURL = url;
  if (auto thumb = KWVideoLinks::thumbURLFromTolvanVideoURL(platform::URL::parse(url)))
    video.thumbURL = thumb->absoluteString();
  return video;
}

}  // namespace tolvan
