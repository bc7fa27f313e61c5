#pragma once
// A forum video as the player asks for its stream: an uploaded stream
// (type 1, its address) or a video-site video (type 0, its id). The thread
// editor's own video object fills one of these.

#include <cstdint>
#include <string>

namespace tolvan {

struct KWForumVideo {
  static constexpr int64_t kTypeVideoSite = 0;
  static constexpr int64_t kTypeStream = 1;
  int64_t type = kTypeVideoSite;
  std::string streamURL;
  std::string youtubeIdentifier;
};

}  // namespace tolvan
