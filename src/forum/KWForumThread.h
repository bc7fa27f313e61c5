#pragma once
// The older forum's thread (or draft) and its builder. A thread handed on is
// a value that is not changed in place: a changed copy is made through a
// builder (made for an identity, with times at the moment of making and
// everything else zero, or copied from a thread). The one exception is the
// thread page, which writes its forum id and draft flag into the threads it
// has just read.
//
// Equality is identity: with a thread id, the same forum, thread id and
// draft flag; without one, the same forum and the same local id (a thread
// with neither is equal only to itself). The hash agrees with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumThreadAttachment.h"
#include "forum/KWForumThreadObjectID.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyedCodingForward.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

class KWForumThread;

// What a thread holds besides its identity, in the order the builder and
// the thread declare it.
struct KWForumThreadBuilder {
  // `now`: the create and update time of a new builder.
  KWForumThreadBuilder(KWForumThreadObjectID objectID, platform::WallTime now);
  // A new builder dated by the clock in force.
  explicit KWForumThreadBuilder(KWForumThreadObjectID objectID);
  // Everything the thread holds; the identity is its threadObjectID().
  explicit KWForumThreadBuilder(const KWForumThread& thread);

  KWForumThreadObjectID threadObjID;
  uint64_t ownerUserID = 0;
  std::string ownerUsername;
  std::optional<std::string> ownerAvatar;  // absolute URL
  int64_t ownerTagID = 0;
  platform::WallTime createTime{};
  platform::WallTime updateTime{};
  bool liked = false;
  uint64_t likeCount = 0;
  uint64_t commentCount = 0;
  uint64_t viewCount = 0;
  bool isFavourite = false;
  bool isRecommended = false;
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<std::vector<KWForumThreadAttachment>> attachments;
  bool isFollowed = false;
  uint64_t followerCount = 0;

  // Title, content and attachments the same (absent only equals absent; an
  // empty text or list is present). No argument: true only when all three are absent.
  bool isContentEquivalentTo(const KWForumThread* thread) const;
  bool isContentEquivalentTo(const KWForumThreadBuilder* builder) const;
};

class KWForumThread {
 public:
  static constexpr const char* kArchiveClassName = "KWForumThread";

  KWForumThread() = default;
  explicit KWForumThread(const KWForumThreadBuilder& builder);
  // A draft with only a local id.
  static KWForumThread withLocalID(std::string localID);

  // The server form when the thread id is not 0, else the local form (draft flag true).
  KWForumThreadObjectID threadObjectID() const;
  KWForumThreadObjectID localThreadObjectID() const;

  uint64_t forumID() const { return forumID_; }
  uint64_t threadID() const { return threadID_; }  // 0 for a draft only on the device
  const std::optional<std::string>& localID() const { return localID_; }
  bool draft() const { return draft_; }
  uint64_t ownerUserID() const { return ownerUserID_; }
  const std::string& ownerUsername() const { return ownerUsername_; }
  const std::optional<std::string>& ownerAvatar() const { return ownerAvatar_; }
  int64_t ownerTagID() const { return ownerTagID_; }
  platform::WallTime createTime() const { return createTime_; }
  platform::WallTime updateTime() const { return updateTime_; }
  bool liked() const { return liked_; }
  uint64_t likeCount() const { return likeCount_; }
  uint64_t commentCount() const { return commentCount_; }
  uint64_t viewCount() const { return viewCount_; }
  bool isFavourite() const { return isFavourite_; }
  bool isRecommended() const { return isRecommended_; }
  const std::optional<std::string>& title() const { return title_; }
  const std::optional<std::string>& content() const { return content_; }
  const std::optional<std::vector<KWForumThreadAttachment>>& attachments() const { return attachments_; }
  bool isFollowed() const { return isFollowed_; }
  uint64_t followerCount() const { return followerCount_; }

  // What a freshly read page sets (the forum of the request, its draft flag).
  void setForumID(uint64_t forumID) { forumID_ = forumID; }
  void setDraft(bool draft) { draft_ = draft; }

  // Some attachment is a "video", an "image" or a video-site "link".
  bool hasAttachmentsForPreview() const;
  // Some attachment is a "video", a "local_video" or a video-site "link".
  bool hasVideoAttachment() const;

  bool operator==(const KWForumThread& other) const;
  uint64_t hash() const;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThread decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumThread)

 private:
  friend struct KWForumThreadBuilder;
  friend struct KWForumThreadJSON;

  uint64_t forumID_ = 0;
  uint64_t threadID_ = 0;
  std::optional<std::string> localID_;
  bool draft_ = false;
  uint64_t ownerUserID_ = 0;
  std::string ownerUsername_;
  std::optional<std::string> ownerAvatar_;
  int64_t ownerTagID_ = 0;
  platform::WallTime createTime_{};
  platform::WallTime updateTime_{};
  bool liked_ = false;
  uint64_t likeCount_ = 0;
  uint64_t commentCount_ = 0;
  uint64_t viewCount_ = 0;
  bool isFavourite_ = false;
  bool isRecommended_ = false;
  std::optional<std::string> title_;
  std::optional<std::string> content_;
  std::optional<std::vector<KWForumThreadAttachment>> attachments_;
  bool isFollowed_ = false;
  uint64_t followerCount_ = 0;
};

// The attachments of a thread reply: the JSON text of an array or the array
// itself; anything else, or elements the mapping refuses, give none.
std::optional<std::vector<KWForumThreadAttachment>> kwForumAttachmentsFromJSON(const nlohmann::json& value);

// Longest and deepest attachments text that is read (a reply's own bounds).
inline constexpr size_t kMaxAttachmentsTextBytes = 1024 * 1024;
inline constexpr int kMaxAttachmentsTextDepth = 64;

}  // namespace tolvan

template <>
struct std::hash<tolvan::KWForumThread> {
  size_t operator()(const tolvan::KWForumThread& t) const { return static_cast<size_t>(t.hash()); }
};
