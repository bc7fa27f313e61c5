/*
 * Sorts a video address into one of two types and turns the result back into an address for
 * sharing. Each maker fills only the fields of its own type, so `type` has to be read before the
 * stream address or the identifier.
 */
#include "media/model/KWForumVideo.h"

#include "media/model/KWVideoLinks.h"

namespace tolvan {

KWForumVideo KWForumVideo::initWithStreamURL(std::optional<std::string> streamURL,
                                             std::optional<std::string> thumbURL) {
  KWForumVideo video;
  video.type = kTypeStream;
  video.streamURL = std::move(streamURL);
  video.thumbURL = std::move(thumbURL);
  return video;
}

KWForumVideo KWForumVideo::initWithYoutubeIdentifier(std::string identifier,
                                                     std::optional<std::string> thumbURL) {
  KWForumVideo video;
  video.type = kTypeVideoSite;
  video.youtubeIdentifier = std::move(identifier);
  video.thumbURL = std::move(thumbURL);
  return video;
}

KWForumVideo KWForumVideo::videoWithURL(const std::string& url) {
  if (KWVideoLinks::isYoutubeURL(url)) {
    // An address of the video site with no identifier in it falls through and is treated as a
    // stream.
    if (auto id = KWVideoLinks::youtubeIDFromURL(url)) {
      auto thumb = KWVideoLinks::thumbURLFromYoutubeURL(url);
      return initWithYoutubeIdentifier(*id, thumb ? std::optional(thumb->absoluteString()) : std::nullopt);
    }
  }
  auto parsed = platform::URL::parse(url);
  std::optional<std::string> thumb;
  if (auto preview = KWVideoLinks::thumbURLFromTolvanVideoURL(parsed))
    thumb = preview->absoluteString();
  else if (parsed)
    thumb = parsed->absoluteString();  // no "/video/" to replace: the address stays as it is
  // The stream address is kept exactly as given, even when it does not parse; the thumbnail is
  // then empty.
  return initWithStreamURL(url, std::move(thumb));
}

std::optional<std::string> KWForumVideo::shareableURL() const {
  if (type == kTypeStream) return streamURL;
  // Without an identifier, or when no watch address can be made from it, there is nothing to
  // share.
  if (type == kTypeVideoSite && youtubeIdentifier)
    if (auto watch = KWVideoLinks::youtubeURLFromID(*youtubeIdentifier)) return watch->absoluteString();
  return std::nullopt;
}

}  // namespace tolvan
