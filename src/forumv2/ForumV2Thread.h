#pragma once
// A thread as the Forum V2 web API delivers it, with its author and
// counters; the identity object that carries a thread to navigation; the
// thread's derived values and its conversion into the older forum's thread.
//
// Two threads are the same thread when forum id and thread id are equal;
// nothing else takes part (a newer copy with changed counters is the same
// thread). The forum id is not in the JSON: it is 0 after decoding until
// whoever asked for the thread sets it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forum/KWForumThread.h"
#include "forumv2/ForumV2Attachment.h"

namespace tolvan {

struct ForumV2User {
  uint64_t userID = 0;
  std::string name;
  std::optional<std::string> avatar;  // URL text
  std::optional<int64_t> tagID;
  std::optional<bool> followed;
  std::optional<int64_t> followerCount;
};
// A user with id, name and avatar (a quoted post's author).
ForumV2User ForumV2UserInit(uint64_t userID, std::string name, std::optional<std::string> avatar);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2User& out, const DecodeContext& cx);
void fv2Encode(const ForumV2User& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2ThreadStats {
  uint64_t viewCount = 0;
  bool liked = false;
  uint64_t likeCount = 0;
  uint64_t score = 0;
  bool favorited = false;
  uint64_t postCount = 0;
  bool isRecommended = false;
  bool disliked = false;
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2ThreadStats& out, const DecodeContext& cx);
void fv2Encode(const ForumV2ThreadStats& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2Thread {
  uint64_t forumID = 0;  // not in the JSON
  uint64_t threadID = 0;
  ForumV2User author;
  ForumV2AttachmentList attachments;
  platform::WallTime createTime;
  platform::WallTime updateTime;
  std::string title;
  std::string content;
  ForumV2ThreadStats stats;
  std::optional<ForumV2ThreadVoteResult> voteResult;

  bool operator==(const ForumV2Thread& other) const {
    return forumID == other.forumID && threadID == other.threadID;
  }
  KW_JSON_MODEL(ForumV2Thread)
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2Thread& out, const DecodeContext& cx);
void fv2Encode(const ForumV2Thread& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2ThreadHash {
  size_t operator()(const ForumV2Thread& t) const { return static_cast<size_t>(t.forumID ^ t.threadID); }
};

// The identity of a thread for navigation and thread pages. Made only from
// both ids; an object with reference identity (no value equality).
class ForumV2ThreadID {
 public:
  ForumV2ThreadID(uint64_t forumID, uint64_t threadID) : forumID_(forumID), threadID_(threadID) {}
  ForumV2ThreadID(const ForumV2ThreadID&) = delete;
  ForumV2ThreadID& operator=(const ForumV2ThreadID&) = delete;
  uint64_t forumID() const { return forumID_; }
  uint64_t threadID() const { return threadID_; }

 private:
  const uint64_t forumID_;
  const uint64_t threadID_;
};
std::shared_ptr<const ForumV2ThreadID> ForumV2ThreadIDInit(uint64_t forumID, uint64_t threadID);

// Derived values of a thread.
std::shared_ptr<const ForumV2ThreadID> ForumV2ThreadIDFromPair(const ForumV2Thread& thread);
// The title on one line: split at every line break, empty pieces dropped,
// the rest joined with nothing between them.
std::string ForumV2ThreadSingleLineTitle(const ForumV2Thread& thread);
bool ForumV2ThreadHasImageAttachment(const ForumV2Thread& thread);
bool ForumV2ThreadHasLinkAttachment(const ForumV2Thread& thread);
bool ForumV2ThreadHasVoteAttachment(const ForumV2Thread& thread);
// The thread as the older forum's thread (`now` is the builder's clock; both
// its times are then set from the thread).
KWForumThread kwForumThreadFromForumV2Thread(const ForumV2Thread& thread, platform::WallTime now);

}  // namespace tolvan
