#pragma once
// Keyword search over a forum's threads, and the forum's search tags (the
// older forum's tag type as a bare number, named or not).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumTopic.h"
#include "forumv2/ForumV2Coding.h"

namespace tolvan {

// Thread search.
struct ForumV2ThreadSearchPayload {
  uint64_t start = 0;
  uint64_t size = 0;
  std::string keyword;  // as typed; neither trimmed nor refused here
  KW_JSON_MODEL(ForumV2ThreadSearchPayload)
};
FORUMV2_CODING(ForumV2ThreadSearchPayload)

struct ForumV2ThreadSearchParams {
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  ForumV2ThreadSearchPayload payload;
  KW_JSON_MODEL(ForumV2ThreadSearchParams)
};
FORUMV2_CODING(ForumV2ThreadSearchParams)

// Search tags (the older forum's tag type as a bare number, named or not).
struct ForumV2Tag {
  std::string name;
  int32_t displayID = 0;
};
FORUMV2_CODING(ForumV2Tag)

struct ForumV2TagList {
  KWForumTagType type = 0;
  std::vector<ForumV2Tag> tagArr;
  KW_JSON_MODEL(ForumV2TagList)
};
FORUMV2_CODING(ForumV2TagList)

struct ForumV2SearchTagListParams {
  uint64_t forumID = 0;
  KWForumTagType type = 0;
  std::string region;
  KW_JSON_MODEL(ForumV2SearchTagListParams)
};
FORUMV2_CODING(ForumV2SearchTagListParams)

}  // namespace tolvan
