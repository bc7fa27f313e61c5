/*
 * Reads and writes Forum V2 threads with their authors and counters, and derives from a thread
 * what other code needs: an identity object, a one-line title, attachment checks and the older
 * forum's thread. Decoding a thread decodes its author, attachments and stats along with it but
 * leaves the forum id at 0. The caller must therefore set forumID before asking for the identity
 * or the conversion, since both copy it.
 */
#include "forumv2/ForumV2Thread.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

// The tag id, followed flag and follower count stay unset, so "not known" remains distinct from
// zero or false.
ForumV2User ForumV2UserInit(uint64_t userID, std::string name, std::optional<std::string> avatar) {
  ForumV2User user;
  user.userID = userID;
  user.name = std::move(name);
  user.avatar = std::move(avatar);
  return user;
}

// Only uid and name are required. The avatar goes through optionalURL and not the plain optional,
// though it is stored as text.
KWJSONReadError fv2Decode(const json& v, ForumV2User& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("uid", out.userID)
      .required("name", out.name)
      .optionalURL("avatar", out.avatar)
      .optional("tag_id", out.tagID)
      .optional("followed", out.followed)
      .optional("follower_count", out.followerCount)
      .finish();
}
void fv2Encode(const ForumV2User& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("uid", v.userID)
      .put("name", v.name)
      .putIf("avatar", v.avatar)
      .putIf("tag_id", v.tagID)
      .putIf("followed", v.followed)
      .putIf("follower_count", v.followerCount);
}

// No counter or flag has a fallback: one missing key fails the stats, and with them the whole
// thread.
KWJSONReadError fv2Decode(const json& v, ForumV2ThreadStats& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("view_count", out.viewCount)
      .required("liked", out.liked)
      .required("like_count", out.likeCount)
      .required("score", out.score)
      .required("favorited", out.favorited)
      .required("post_count", out.postCount)
      .required("is_recommended", out.isRecommended)
      .required("disliked", out.disliked)
      .finish();
}
void fv2Encode(const ForumV2ThreadStats& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("view_count", v.viewCount)
      .put("liked", v.liked)
      .put("like_count", v.likeCount)
      .put("score", v.score)
      .put("favorited", v.favorited)
      .put("post_count", v.postCount)
      .put("is_recommended", v.isRecommended)
      .put("disliked", v.disliked);
}

KWJSONReadError fv2Decode(const json& v, ForumV2Thread& out, const DecodeContext& cx) {
  // The forum id is not part of the JSON. Clearing it keeps a reused record from pairing its
  // previous forum with the newly read thread id.
  out.forumID = 0;
  return ObjectReader(v, cx)
      .required("thread_id", out.threadID)
      .required("author", out.author)
      .required("attachments", out.attachments)
      .required("create_time", out.createTime)
      .required("update_time", out.updateTime)
      .required("title", out.title)
      .required("content", out.content)
      .required("stats", out.stats)
      .optionalNotNull("vote_result", out.voteResult)
      .finish();
}
void fv2Encode(const ForumV2Thread& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("thread_id", v.threadID)
      .put("author", v.author)
      .put("attachments", v.attachments)
      .put("create_time", v.createTime)
      .put("update_time", v.updateTime)
      .put("title", v.title)
      .put("content", v.content)
      .put("stats", v.stats)
      .putIf("vote_result", v.voteResult);
}
FORUMV2_JSON_SCHEMA(ForumV2Thread)

std::shared_ptr<const ForumV2ThreadID> ForumV2ThreadIDInit(uint64_t forumID, uint64_t threadID) {
  // Each call makes a new object, so two results for the same ids are different pointers; compare
  // the ids, not the pointers.
  return std::make_shared<const ForumV2ThreadID>(forumID, threadID);
}

std::shared_ptr<const ForumV2ThreadID> ForumV2ThreadIDFromPair(const ForumV2Thread& thread) {
  return ForumV2ThreadIDInit(thread.forumID, thread.threadID);
}

namespace {

// The length of the line break starting at `s[i]`, 0 when there is none:
// U+000A-U+000D, U+0085, U+2028, U+2029 (UTF-8).
size_t lineBreakLength(std::string_view s, size_t i) {
  // The caller must keep i below s.size(). The cast matters where char is signed: there a byte
  // such as 0xC2 would be negative and never match.
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 0x0A && c <= 0x0D) return 1;
  // The length is tested before the next byte is read, so a title cut off after a lead byte yields
  // 0 instead of a read past the end.
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return 2;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
    // The third byte tells the separators from other characters with the same start: E2 80 A8 is a
    // break, while the dash E2 80 93 is ordinary text.
    const auto c2 = static_cast<unsigned char>(s[i + 2]);
    if (c2 == 0xA8 || c2 == 0xA9) return 3;
  }
  return 0;
}

// True at the first attachment whose type is in the list; a thread without attachments gives
// false.
bool hasAttachmentOf(const ForumV2Thread& thread, std::initializer_list<ForumV2AttachmentType> types) {
  for (const auto& a : thread.attachments) {
    for (auto t : types) {
      if (a.type() == t) return true;
    }
  }
  return false;
}

}  // namespace

// Copies byte by byte and skips breaks whole: "a\r\nb" becomes "ab", with CR and LF dropped as two
// breaks. Multi-byte characters survive this, because UTF-8 continuation bytes (80 to BF) cannot
// be mistaken for the start of a break.
std::string ForumV2ThreadSingleLineTitle(const ForumV2Thread& thread) {
  const std::string& title = thread.title;
  std::string out;
  out.reserve(title.size());
  for (size_t i = 0; i < title.size();) {
    if (size_t n = lineBreakLength(title, i)) {
      i += n;
    } else {
      out.push_back(title[i++]);
    }
  }
  return out;
}

// Any of the three image types counts, whichever of them the thread carries.
bool ForumV2ThreadHasImageAttachment(const ForumV2Thread& thread) {
  return hasAttachmentOf(thread, {ForumV2AttachmentType::remoteImage, ForumV2AttachmentType::albumImage,
                                  ForumV2AttachmentType::adhocImage});
}
bool ForumV2ThreadHasLinkAttachment(const ForumV2Thread& thread) {
  return hasAttachmentOf(thread, {ForumV2AttachmentType::link});
}
bool ForumV2ThreadHasVoteAttachment(const ForumV2Thread& thread) {
  return hasAttachmentOf(thread, {ForumV2AttachmentType::vote});
}

// Fills a builder field by field and constructs the thread from it last. The score, the disliked
// flag and the vote result are not passed on.
KWForumThread kwForumThreadFromForumV2Thread(const ForumV2Thread& thread, platform::WallTime now) {
  KWForumThreadBuilder b(KWForumThreadObjectID(thread.forumID, thread.threadID, false), now);
  b.title = thread.title;
  b.content = thread.content;
  b.attachments = kwForumThreadAttachmentsFromForumV2Attachments(thread.attachments);
  b.ownerUserID = thread.author.userID;
  b.ownerUsername = thread.author.name;
  b.ownerAvatar = thread.author.avatar;
  // An absent tag id becomes 0, so the result no longer tells "no tag id" from a tag id of 0.
  b.ownerTagID = thread.author.tagID.value_or(0);
  b.liked = thread.stats.liked;
  b.likeCount = thread.stats.likeCount;
  b.commentCount = thread.stats.postCount;
  b.viewCount = thread.stats.viewCount;
  b.isRecommended = thread.stats.isRecommended;
  b.isFavourite = thread.stats.favorited;
  b.updateTime = thread.updateTime;
  b.createTime = thread.createTime;
  // The older model counts followers unsigned: a negative count shows as none.
  b.followerCount = static_cast<uint64_t>(std::max<int64_t>(thread.author.followerCount.value_or(0), 0));
  b.isFollowed = thread.author.followed.value_or(false);
  return KWForumThread(b);
}

}  // namespace tolvan
