#pragma once
// A video of the video site's data API (a video resource: id, snippet and
// statistics) and one page of a channel's recent videos.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWZeltVideo {
  std::string videoID;
  std::string title;
  std::string videoDescription;
  std::optional<platform::URL> mediumThumbnail;
  std::optional<platform::URL> smallThumbnail;
  // The API sends the counts as numeric text; none without "statistics".
  std::optional<int64_t> viewCount;
  std::optional<int64_t> likeCount;
  KW_JSON_MODEL(KWZeltVideo)
};

struct KWZeltVideoArrAndToken {
  std::vector<KWZeltVideo> videoArr;
  // Asks for the next page; none on the last page.
  std::optional<std::string> pageToken;
};

}  // namespace tolvan
