#pragma once
// The older forum's thread: immutable, made from a KWForumThreadBuilder,
// which is made for an identity (times at the moment of making, everything
// else zero, empty or false) or copied from a thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumThreadAttachment.h"
#include "forum/KWForumThreadObjectID.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

class KWForumThread;

struct KWForumThreadBuilder {
  // `now`: the create and update time of a new builder.
  KWForumThreadBuilder(KWForumThreadObjectID objectID, platform::WallTime now);
  explicit KWForumThreadBuilder(const KWForumThread& thread);

  KWForumThreadObjectID threadObjectID;
  std::string title;
  std::string content;
  std::vector<KWForumThreadAttachment> attachments;
  uint64_t ownerUserID = 0;
  std::string ownerUsername;
  std::optional<std::string> ownerAvatar;  // absolute URL
  int64_t ownerTagID = 0;
  platform::WallTime createTime;
  platform::WallTime updateTime;
  bool liked = false;
  bool isFavourite = false;
  bool isRecommended = false;
  bool isFollowed = false;
  uint64_t likeCount = 0;
  uint64_t commentCount = 0;
  uint64_t viewCount = 0;
  uint64_t followerCount = 0;
};

class KWForumThread {
 public:
  explicit KWForumThread(const KWForumThreadBuilder& builder) : b_(builder) {}

  const KWForumThreadObjectID& threadObjectID() const { return b_.threadObjectID; }
  uint64_t forumID() const { return b_.threadObjectID.forumID(); }
  // 0 when the thread has no server id.
  uint64_t threadID() const { return b_.threadObjectID.threadID(); }
  bool draft() const { return b_.threadObjectID.draft(); }
  const std::string& title() const { return b_.title; }
  const std::string& content() const { return b_.content; }
  const std::vector<KWForumThreadAttachment>& attachments() const { return b_.attachments; }
  uint64_t ownerUserID() const { return b_.ownerUserID; }
  const std::string& ownerUsername() const { return b_.ownerUsername; }
  const std::optional<std::string>& ownerAvatar() const { return b_.ownerAvatar; }
  int64_t ownerTagID() const { return b_.ownerTagID; }
  platform::WallTime createTime() const { return b_.createTime; }
  platform::WallTime updateTime() const { return b_.updateTime; }
  bool liked() const { return b_.liked; }
  bool isFavourite() const { return b_.isFavourite; }
  bool isRecommended() const { return b_.isRecommended; }
  bool isFollowed() const { return b_.isFollowed; }
  uint64_t likeCount() const { return b_.likeCount; }
  uint64_t commentCount() const { return b_.commentCount; }
  uint64_t viewCount() const { return b_.viewCount; }
  uint64_t followerCount() const { return b_.followerCount; }

  // Title, content and attachments equal.
  bool isContentEquivalentTo(const KWForumThread& other) const {
    return b_.title == other.b_.title && b_.content == other.b_.content &&
           b_.attachments == other.b_.attachments;
  }

 private:
  friend struct KWForumThreadBuilder;
  KWForumThreadBuilder b_;
};

inline KWForumThreadBuilder::KWForumThreadBuilder(KWForumThreadObjectID objectID, platform::WallTime now)
    : threadObjectID(std::move(objectID)), createTime(now), updateTime(now) {}
inline KWForumThreadBuilder::KWForumThreadBuilder(const KWForumThread& thread)
    : KWForumThreadBuilder(thread.b_) {}

}  // namespace tolvan
