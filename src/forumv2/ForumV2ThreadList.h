#pragma once
// How the Forum V2 web API lists threads and dresses a forum's list: the
// query of a list with its order and filter, a page of threads (read
// leniently: a thread that cannot be read drops out), the query of the
// topic, sticky and special-user requests, the topic card, sticky threads
// and special users; and the older forum's sticky and topic made from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forum/KWForumTopic.h"
#include "forumv2/ForumV2Thread.h"

namespace tolvan {

// Coded as the bare integer.
enum class ForumV2SortBy : int64_t {
  postTime = 0,
  commentTime = 1,
  pureRecommend = 2,
  recommendWithFollow = 3,
  trend = 4
};
std::optional<ForumV2SortBy> forumV2SortByFromRawValue(int64_t value);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2SortBy& out, const DecodeContext& cx);
void fv2Encode(ForumV2SortBy v, nlohmann::json& out, const EncodeOptions& ex);

enum class ForumV2Filter : int64_t { favorite = 2 };
std::optional<ForumV2Filter> forumV2FilterFromRawValue(int64_t value);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2Filter& out, const DecodeContext& cx);
void fv2Encode(ForumV2Filter v, nlohmann::json& out, const EncodeOptions& ex);

// The query of a thread list (a GET's query keys).
struct ForumV2ThreadListParams {
  ForumV2ThreadListParams() = default;
  ForumV2ThreadListParams(uint64_t forumID, uint64_t offset, uint64_t limit)
      : forumID(forumID), offset(offset), limit(limit) {}
  uint64_t forumID = 0;
  uint64_t offset = 0;
  uint64_t limit = 0;
  std::optional<std::string> sessionKey;
  std::optional<ForumV2SortBy> orderBy;
  std::optional<uint64_t> authorID;
  std::optional<ForumV2Filter> filter;
  std::optional<uint32_t> categoryID;
  KW_JSON_MODEL(ForumV2ThreadListParams)
};
FORUMV2_CODING(ForumV2ThreadListParams)

// One page of threads.
struct ForumV2ThreadList {
  std::vector<ForumV2Thread> threads;   // threads that could not be read are left out
  uint64_t nextOffset = 0;              // 0: the last page
  std::optional<uint32_t> threadCount;  // the listed author's number of threads
  KW_JSON_MODEL(ForumV2ThreadList)
};
FORUMV2_CODING(ForumV2ThreadList)

// The query of the topic, sticky and special-user requests.
struct ForumV2TopicPrams {
  ForumV2TopicPrams() = default;
  ForumV2TopicPrams(uint64_t forumID, std::optional<std::string> sessionKey)
      : forumID(forumID), sessionKey(std::move(sessionKey)) {}
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2TopicPrams)
};
FORUMV2_CODING(ForumV2TopicPrams)

struct ForumV2TopicComment {
  std::string userName;
  std::string content;  // content format
  ForumV2AttachmentList attachments;
};
FORUMV2_CODING(ForumV2TopicComment)

struct ForumV2Topic {
  std::string linkURL;
  std::string imageURL;
  std::string title;
  int64_t postCount = 0;
  std::vector<ForumV2TopicComment> posts;
  KW_JSON_MODEL(ForumV2Topic)
};
FORUMV2_CODING(ForumV2Topic)

struct ForumV2Sticky {
  std::string url;
  std::string title;
};
FORUMV2_CODING(ForumV2Sticky)

struct ForumV2StickyList {
  std::vector<ForumV2Sticky> stickyThreads;
  KW_JSON_MODEL(ForumV2StickyList)
};
FORUMV2_CODING(ForumV2StickyList)

struct ForumV2SpecialUser {
  std::vector<uint64_t> userIDs;
  KW_JSON_MODEL(ForumV2SpecialUser)
};
FORUMV2_CODING(ForumV2SpecialUser)

KWForumSticky kwForumStickyFromForumV2Sticky(const ForumV2Sticky& sticky);
// Comments rendered as plain text; the post count held to 0...UINT32_MAX.
KWForumTopic kwForumTopicFromForumV2Topic(const ForumV2Topic& topic);

}  // namespace tolvan
