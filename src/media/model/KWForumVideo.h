#pragma once
// A forum video that can be played inline: a stream of the publisher's video
// service (type 1, known by its address) or a video-site video (type 0,
// known by its id), each with an optional preview picture. A value set only
// by its makers: a stream video holds no id and a video-site video no stream
// address. Other subsystems test `type` against these numbers.
//
// videoWithURL classifies a link: a whole video-site watch link (the
// case-sensitive pattern of KWVideoLinks) gives type 0 with its id and the
// site's medium-quality thumbnail; any other address gives type 1 with the
// address as its stream and its preview ("/video/" of the path becomes
// "/preview/"; a path without "/video/" leaves the address itself). It never
// fails. The playable address is the forum manager's hlsURLForForumVideo.

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

struct KWForumVideo {
  static constexpr uint32_t kTypeVideoSite = 0;  // KWForumVideoTypeYoutube
  static constexpr uint32_t kTypeStream = 1;     // KWForumVideoTypeStream
  uint32_t type = kTypeVideoSite;
  std::optional<std::string> streamURL;          // type 1 only
  std::optional<std::string> youtubeIdentifier;  // type 0 only
  std::optional<std::string> thumbURL;           // either type; may be absent

  static KWForumVideo initWithStreamURL(std::optional<std::string> streamURL,
                                        std::optional<std::string> thumbURL);
  static KWForumVideo initWithYoutubeIdentifier(std::string identifier, std::optional<std::string> thumbURL);
  static KWForumVideo videoWithURL(const std::string& url);

  // What to share: the stream address (type 1), the site's watch page of
  // the id (type 0), none for another type or a missing address.
  std::optional<std::string> shareableURL() const;

  bool operator==(const KWForumVideo&) const = default;
};

}  // namespace tolvan
