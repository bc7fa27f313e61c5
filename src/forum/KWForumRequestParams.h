#pragma once
// The parameter objects of the older forum's requests. Each maps to the
// request's JSON parameters through the declarative mapping; `region` and
// `sessionKey` pick the host and the session cookie and never leave the app
// as parameters, nor does the computed `draft` of the list parameters.
// Absent optionals send no key.
//
// Also the follower summary of one user (`KWForumFollowers`) and the
// parameters of its request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forum/KWForumFollowers.h"
#include "forum/KWForumThreadAttachment.h"
#include "platform/foundation/Result.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

class KWForumThread;
struct KWForumThreadBuilder;

struct KWForumThreadDetailParams {
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  bool draft = false;
  std::string region;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(KWForumThreadDetailParams)
};

// A page of a forum's threads, of a text search or of one author.
struct KWForumThreadListParams {
  uint64_t forumID = 0;
  uint64_t start = 0;  // "offset"
  uint64_t limit = 0;
  uint32_t sortBy = 0;
  std::optional<int64_t> filter;  // passed through; 2 asks for favourites
  std::optional<std::string> keyword;
  std::optional<uint64_t> authorUserID;
  std::string region;
  std::optional<std::string> sessionKey;
  // The page is the user's drafts: `filter` is 1.
  bool draft() const { return filter && *filter == 1; }
  KW_JSON_MODEL(KWForumThreadListParams)
};

// A page of the threads of one tag.
struct KWForumThreadListByTagParams {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
  uint32_t tagDisplayID = 0;
  uint32_t type = 0;   // "tag_type"
  uint64_t start = 0;  // "offset"
  uint64_t size = 0;   // "limit"
  std::string region;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(KWForumThreadListByTagParams)
};

// What the thread page reads of either list parameters: the forum, the
// offset and, where the parameters have one, the draft flag.
struct KWForumThreadParamsView {
  uint64_t forumID = 0;
  uint64_t start = 0;
  std::optional<bool> draft;
  static KWForumThreadParamsView of(const KWForumThreadListParams& p) {
    return {p.forumID, p.start, p.draft()};
  }
  static KWForumThreadParamsView of(const KWForumThreadListByTagParams& p) {
    return {p.forumID, p.start, std::nullopt};
  }
};

// A new thread or server draft.
struct KWForumThreadCreateParams {
  uint64_t forumID = 0;
  std::optional<std::string> title;
  std::optional<std::string> content;
  // Sent as the JSON text of an array (an empty list as "[]"); absent sends no key.
  std::optional<std::vector<KWForumThreadAttachment>> attachments;
  bool draft = false;
  std::string region;
  std::optional<std::string> sessionKey;

  static KWForumThreadCreateParams paramsWithThread(const KWForumThread& thread, std::string region,
                                                    std::optional<std::string> sessionKey);
  // The forum and the draft flag come from the builder's identity.
  static KWForumThreadCreateParams paramsWithThreadBuilder(const KWForumThreadBuilder& builder,
                                                           std::string region,
                                                           std::optional<std::string> sessionKey);
  // The request's parameters, or the mapping's error when the attachments
  // cannot be written (a text that is not valid UTF-8): nothing is sent then.
  platform::Result<nlohmann::json> parametersJSON() const;
  KW_JSON_MODEL(KWForumThreadCreateParams)
};

// Changes to a thread or server draft: every create key plus "thread_id".
struct KWForumThreadUpdateParams : KWForumThreadCreateParams {
  uint64_t threadID = 0;

  static KWForumThreadUpdateParams paramsWithThread(const KWForumThread& thread, std::string region,
                                                    std::optional<std::string> sessionKey);
  // Forum, thread id and draft flag from the builder's identity.
  static KWForumThreadUpdateParams paramsWithThreadBuilder(const KWForumThreadBuilder& builder,
                                                           std::string region,
                                                           std::optional<std::string> sessionKey);
  platform::Result<nlohmann::json> parametersJSON() const;
  KW_JSON_MODEL(KWForumThreadUpdateParams)
};

struct KWForumThreadDeleteParams {
  uint64_t forumID = 0;
  std::vector<uint64_t> threadIDs;  // a JSON array of numbers
  bool draft = false;
  std::optional<std::string> sessionKey;
  std::string region;
  KW_JSON_MODEL(KWForumThreadDeleteParams)
};

// The tags offered by the search screen (no session key).
struct KWForumSearchTagListParams {
  uint64_t forumID = 0;
  uint32_t type = 0;  // "type"
  std::string region;
  KW_JSON_MODEL(KWForumSearchTagListParams)
};

// The forum's special users (no session key).
struct KWForumSpecialUserParams {
  uint64_t forumID = 0;
  std::string region;
  KW_JSON_MODEL(KWForumSpecialUserParams)
};

struct KWForumTopicParams {
  uint64_t forumID = 0;
  std::string region;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(KWForumTopicParams)
};

struct KWForumThreadLikeParams {
  uint64_t forumID = 0;
  uint32_t gameID = 0;  // sent also when 0
  uint64_t threadID = 0;
  std::string region;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(KWForumThreadLikeParams)
};

// Follower summaries of users; the forum goes into the request's path.
struct KWForumFollowersParams {
  std::string region;
  std::optional<std::string> sessionKey;
  uint64_t forumID = 0;
  std::vector<uint64_t> targetUids;  // sent as one text, "7,12"
  KW_JSON_MODEL(KWForumFollowersParams)
};

}  // namespace tolvan
