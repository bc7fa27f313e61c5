#pragma once
// Video-link addresses: recognising video-site (YouTube) watch links, taking
// the video id out of a text, the site's thumbnail and watch addresses, and
// the preview picture of a video on the publisher's own video service. Pure
// functions of their argument; any thread.
//
// A text longer than kMaxLinkLength is no link (the patterns never see it),
// and each pattern runs under the ICU engine's step limit (util/Regex).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace tolvan {

struct KWVideoLinks {
  // Longer than any watch link a thread or a page carries.
  static constexpr size_t kMaxLinkLength = 4096;

  // The whole text is a video-site watch link (case-sensitive).
  static bool isYoutubeURL(std::string_view text);
  // The first video id in the text (after "v/", "be/", "?v=", "&v=" or
  // "embed/", ignoring case); none for an empty text or no id.
  static std::optional<std::string> youtubeIDFromURL(std::string_view text);
  // The high- and medium-quality thumbnails of the video the text links;
  // none when the text holds no video id.
  static std::optional<platform::URL> HDThumbURLFromYoutubeURL(std::string_view text);
  static std::optional<platform::URL> thumbURLFromYoutubeURL(std::string_view text);
  // The watch page of a video id.
  static std::optional<platform::URL> youtubeURLFromID(std::string_view videoID);
  // The preview picture of an uploaded video: each "/video/" of the path
  // becomes "/preview/", the rest stays. None for no address and for an
  // address whose path has no "/video/" (that would be the video itself).
  static std::optional<platform::URL> thumbURLFromTolvanVideoURL(
      const std::optional<platform::URL>& videoURL);
};

}  // namespace tolvan
