#pragma once
// What the older forum's list screens show above the threads: sticky thread
// links and the topic card with its first comments (and the wrapper the
// homepage reply puts the card in); and the forum's tag types.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedCodingForward.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumSticky {
  static constexpr const char* kArchiveClassName = "KWForumSticky";
  std::optional<std::string> url;  // absolute URL, "link_url"
  std::optional<std::string> title;
  bool operator==(const KWForumSticky&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumSticky decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumSticky)
};

struct KWForumTopicComment {
  static constexpr const char* kArchiveClassName = "KWForumTopicComment";
  std::optional<std::string> username;
  std::optional<std::string> content;  // "extra_data.content"
  bool operator==(const KWForumTopicComment&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumTopicComment decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumTopicComment)
};

// A comment that cannot be mapped fails the whole card.
struct KWForumTopic {
  static constexpr const char* kArchiveClassName = "KWForumTopic";
  std::optional<std::string> linkURL;  // absolute URLs
  std::optional<std::string> imageURL;
  std::optional<std::string> title;
  uint32_t commentCount = 0;
  std::vector<KWForumTopicComment> commentArr;
  bool operator==(const KWForumTopic&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumTopic decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumTopic)
};

// An empty "topic" object gives no topic; one that cannot be mapped fails the wrapper.
struct KWForumHomepageTopic {
  static constexpr const char* kArchiveClassName = "KWForumHomepageTopic";
  std::optional<KWForumTopic> topic;
  bool operator==(const KWForumHomepageTopic&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumHomepageTopic decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumHomepageTopic)
};

// The tag type of the older forum's tag lists; any unsigned 32-bit number
// may arrive, named or not. The search tags are type 2.
using KWForumTagType = uint32_t;
inline constexpr KWForumTagType kKWForumTagTypeSearch = 2;

}  // namespace tolvan
