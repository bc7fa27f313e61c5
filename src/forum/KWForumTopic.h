#pragma once
// What the older forum's list screens show above the threads: sticky thread
// links and the topic card with its first comments; and its tag types.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvan {

struct KWForumSticky {
  std::optional<std::string> url;  // absolute URL
  std::optional<std::string> title;
};

struct KWForumTopicComment {
  std::optional<std::string> username;
  std::optional<std::string> content;
};

struct KWForumTopic {
  std::optional<std::string> linkURL;  // absolute URLs
  std::optional<std::string> imageURL;
  std::optional<std::string> title;
  uint32_t commentCount = 0;
  std::vector<KWForumTopicComment> commentArr;
};

// The tag type of the older forum's tag lists; any unsigned 32-bit number
// may arrive, named or not. The search tags are type 2.
using KWForumTagType = uint32_t;
inline constexpr KWForumTagType kKWForumTagTypeSearch = 2;

}  // namespace tolvan
