#pragma once
// A forum video as the player asks for its stream: an uploaded stream
// (type 1, its address) or a video-site video (type 0, its id). The thread
// editor's own video object fills one of these; videoWithURL makes one from
// a link (a video-site watch link, else an uploaded stream).

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

struct KWForumVideo {
  static constexpr int64_t kTypeVideoSite = 0;
  static constexpr int64_t kTypeStream = 1;
  int64_t type = kTypeVideoSite;
  std::string streamURL;
  std::string youtubeIdentifier;
  // The preview picture: the site's thumbnail, or the stream's preview.
  std::string thumbURL;

  // A video-site link gives type 0 with its id and thumbnail; any other
  // address type 1 with the address as its stream and its preview picture.
  static KWForumVideo videoWithURL(const std::string& url);
  bool operator==(const KWForumVideo&) const = default;
};

}  // namespace tolvan
