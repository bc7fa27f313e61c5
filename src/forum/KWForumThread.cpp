/*
 * Turns builders, reply JSON and keyed archives into forum threads, and threads back into builders
 * and archives. Between builder and thread the identity travels as one object id, which the thread
 * stores as four separate fields. Equality looks at the identity, content equivalence at title,
 * content and attachments. A new field has to be added to both copying constructors, to the
 * archive pair and, when the reply carries it, to the schema; a missed place still compiles and
 * leaves the default value.
 */
#include "forum/KWForumThread.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumHTMLText.h"
#include "forum/KWForumJSONBinders.h"
#include "platform/foundation/BoundedJSON.h"
#include "util/Collections.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KWForumThreadBuilder::KWForumThreadBuilder(KWForumThreadObjectID objectID, platform::WallTime now)
    : threadObjID(std::move(objectID)), createTime(now), updateTime(now) {}

KWForumThreadBuilder::KWForumThreadBuilder(KWForumThreadObjectID objectID)
    : KWForumThreadBuilder(std::move(objectID), platform::clock().now()) {}

// The identity comes from threadObjectID(), so for a thread with a server id the local id is not
// handed over: forum 12, thread 9001 and local id "a" give an identity made of 12, 9001 and the
// draft flag.
KWForumThreadBuilder::KWForumThreadBuilder(const KWForumThread& t)
    : threadObjID(t.threadObjectID()),
      ownerUserID(t.ownerUserID_),
      ownerUsername(t.ownerUsername_),
      ownerAvatar(t.ownerAvatar_),
      ownerTagID(t.ownerTagID_),
      createTime(t.createTime_),
      updateTime(t.updateTime_),
      liked(t.liked_),
      likeCount(t.likeCount_),
      commentCount(t.commentCount_),
      viewCount(t.viewCount_),
      isFavourite(t.isFavourite_),
      isRecommended(t.isRecommended_),
      title(t.title_),
      content(t.content_),
      attachments(t.attachments_),
      isFollowed(t.isFollowed_),
      followerCount(t.followerCount_) {}

namespace {

// Owner, counters, flags and times take no part, so new counts alone do not make the content
// differ. Attachments compare in sequence: the same two in the other order are different content.
bool sameContent(const std::optional<std::string>& title, const std::optional<std::string>& content,
                 const std::optional<std::vector<KWForumThreadAttachment>>& attachments,
                 const std::optional<std::string>& otherTitle, const std::optional<std::string>& otherContent,
                 const std::optional<std::vector<KWForumThreadAttachment>>& otherAttachments) {
  // std::optional compares absent to absent as equal and absent to present as different.
  return title == otherTitle && content == otherContent && attachments == otherAttachments;
}

}  // namespace

bool KWForumThreadBuilder::isContentEquivalentTo(const KWForumThread* thread) const {
  if (!thread) return !title && !content && !attachments;
  return sameContent(title, content, attachments, thread->title(), thread->content(), thread->attachments());
}

bool KWForumThreadBuilder::isContentEquivalentTo(const KWForumThreadBuilder* builder) const {
  if (!builder) return !title && !content && !attachments;
  return sameContent(title, content, attachments, builder->title, builder->content, builder->attachments);
}

KWForumThread::KWForumThread(const KWForumThreadBuilder& b)
    : forumID_(b.threadObjID.forumID()),
      threadID_(b.threadObjID.threadID()),
      localID_(b.threadObjID.localID()),
      draft_(b.threadObjID.draft()),
      ownerUserID_(b.ownerUserID),
      ownerUsername_(b.ownerUsername),
      ownerAvatar_(b.ownerAvatar),
      ownerTagID_(b.ownerTagID),
      createTime_(b.createTime),
      updateTime_(b.updateTime),
      liked_(b.liked),
      likeCount_(b.likeCount),
      commentCount_(b.commentCount),
      viewCount_(b.viewCount),
      isFavourite_(b.isFavourite),
      isRecommended_(b.isRecommended),
      title_(b.title),
      content_(b.content),
      attachments_(b.attachments),
      isFollowed_(b.isFollowed),
      followerCount_(b.followerCount) {}

// The forum id stays 0 here. It takes part in equality and in the hash, so it has to be set before
// the draft goes into a hashed container.
KWForumThread KWForumThread::withLocalID(std::string localID) {
  KWForumThread t;
  t.localID_ = std::move(localID);
  t.draft_ = true;
  return t;
}

KWForumThreadObjectID KWForumThread::threadObjectID() const {
  if (threadID_ != 0) return KWForumThreadObjectID(forumID_, threadID_, draft_);
  return localThreadObjectID();
}

KWForumThreadObjectID KWForumThread::localThreadObjectID() const {
  return KWForumThreadObjectID::local(forumID_, localID_.value_or(""));
}

// An absent list and an empty one both give false. A "local_video" does not count here although
// hasVideoAttachment() accepts it, and links are judged by isYoutubeLink() here but by
// videoThumbURL() there.
bool KWForumThread::hasAttachmentsForPreview() const {
  if (!attachments_) return false;
  return std::any_of(attachments_->begin(), attachments_->end(), [](const KWForumThreadAttachment& a) {
    return a.type == "video" || a.type == "image" || a.isYoutubeLink();
  });
}

bool KWForumThread::hasVideoAttachment() const {
  if (!attachments_) return false;
  return std::any_of(attachments_->begin(), attachments_->end(), [](const KWForumThreadAttachment& a) {
    return a.type == "video" || a.type == "local_video" || (a.type == "link" && a.videoThumbURL());
  });
}

bool KWForumThread::operator==(const KWForumThread& other) const {
  // Needed for a thread with neither id, which the last line would otherwise call unequal to
  // itself. A copy of such a thread is still unequal to it.
  if (this == &other) return true;
  // Symmetric: a thread with a server id never equals one without, so that
  // the order of the comparison does not matter and the hash agrees.
  if (threadID_ != 0 || other.threadID_ != 0)
    return threadID_ == other.threadID_ && forumID_ == other.forumID_ && draft_ == other.draft_;
  return forumID_ == other.forumID_ && localID_ && other.localID_ && *localID_ == *other.localID_;
}

uint64_t KWForumThread::hash() const {
  const uint64_t local = localID_ ? kwForumStableHash(*localID_) : 0;
  // Without a server id the draft flag takes no part in equality, so none in the hash.
  const uint64_t draft = threadID_ != 0 && draft_ ? 1 : 0;
  // Forum 12, thread 9001, no local id: 12 ^ 9001 is 8997, or 8996 for the draft. XOR is
  // symmetric, so forum 5 with thread 3 collides with forum 3 with thread 5, and equality has to
  // tell them apart.
  return forumID_ ^ threadID_ ^ local ^ draft;
}

// The key strings are the archive's format and decodeWithCoder() repeats them; a key renamed on
// one side only is no longer found when reading. Absent optionals write no key, which keeps an
// absent title apart from an empty one.
void KWForumThread::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(forumID_, "forumID");
  coder.encodeUInt64(threadID_, "threadID");
  if (localID_) coder.encodeString(*localID_, "localID");
  coder.encodeBool(draft_, "draft");
  coder.encodeUInt64(ownerUserID_, "ownerUserID");
  coder.encodeString(ownerUsername_, "ownerUsername");
  if (ownerAvatar_) coder.encodeString(*ownerAvatar_, "ownerAvatar");
  coder.encodeInt64(ownerTagID_, "ownerTagID");
  coder.encodeDate(createTime_, "createTime");
  coder.encodeDate(updateTime_, "updateTime");
  coder.encodeBool(liked_, "liked");
  coder.encodeUInt64(likeCount_, "likeCount");
  coder.encodeUInt64(commentCount_, "commentCount");
  coder.encodeUInt64(viewCount_, "viewCount");
  coder.encodeBool(isFavourite_, "isFavourite");
  coder.encodeBool(isRecommended_, "isRecommended");
  if (title_) coder.encodeString(*title_, "title");
  if (content_) coder.encodeString(*content_, "content");
  if (attachments_) kwForumEncodeList(coder, *attachments_, "attachments");
  coder.encodeBool(isFollowed_, "isFollowed");
  coder.encodeUInt64(followerCount_, "followerCount");
}

KWForumThread KWForumThread::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThread t;
  t.forumID_ = coder.decodeUInt64("forumID");
  t.threadID_ = coder.decodeUInt64("threadID");
  t.localID_ = coder.decodeString("localID");
  t.draft_ = coder.decodeBool("draft");
  t.ownerUserID_ = coder.decodeUInt64("ownerUserID");
  // Not an optional field, so a missing key falls back to a new thread's empty name; the two dates
  // below likewise fall back to their default.
  t.ownerUsername_ = coder.decodeString("ownerUsername").value_or("");
  t.ownerAvatar_ = coder.decodeString("ownerAvatar");
  t.ownerTagID_ = coder.decodeInt64("ownerTagID");
  t.createTime_ = coder.decodeDate("createTime").value_or(platform::WallTime{});
  t.updateTime_ = coder.decodeDate("updateTime").value_or(platform::WallTime{});
  t.liked_ = coder.decodeBool("liked");
  t.likeCount_ = coder.decodeUInt64("likeCount");
  t.commentCount_ = coder.decodeUInt64("commentCount");
  t.viewCount_ = coder.decodeUInt64("viewCount");
  t.isFavourite_ = coder.decodeBool("isFavourite");
  t.isRecommended_ = coder.decodeBool("isRecommended");
  t.title_ = coder.decodeString("title");
  t.content_ = coder.decodeString("content");
  t.attachments_ = kwForumDecodeList<KWForumThreadAttachment>(coder, "attachments");
  t.isFollowed_ = coder.decodeBool("isFollowed");
  t.followerCount_ = coder.decodeUInt64("followerCount");
  return t;
}

std::optional<std::vector<KWForumThreadAttachment>> kwForumAttachmentsFromJSON(const nlohmann::json& value) {
  // Lives outside the branch because `array` may point at it until the mapping below has run.
  nlohmann::json parsed;
  const nlohmann::json* array = &value;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Checked before parsing, so that an oversized text costs no parse. The limit itself passes:
    // 1048576 bytes are read, 1048577 are not.
    if (text.size() > kMaxAttachmentsTextBytes) return std::nullopt;
    auto read = platform::parseBoundedJSON(std::string_view(text), kMaxAttachmentsTextDepth);
    if (!read) return std::nullopt;
    // Nulls are pruned here only from parsed text; an array passed in directly goes to the mapping
    // as it is.
    parsed = kw_recursivelyPruneNulls(*read);
    array = &parsed;
  }
  if (!array->is_array()) return std::nullopt;
  auto attachments = KWJSONAdaptor::modelsOfClass<KWForumThreadAttachment>(*array);
  if (!attachments) return std::nullopt;
  return std::move(*attachments);
}

// The thread's own transformers, with access to its fields.
struct KWForumThreadJSON {
  // "thread_id" wins over "id": "id" is read first and "thread_id", when
  // present, overwrites it.
  static KWJSONReadError readThreadID(const nlohmann::json* value, KWForumThread& t) {
    // An absent key must not reset the field: "id" 7 without "thread_id" stays 7, and with
    // "thread_id" 9 it becomes 9.
    if (!value) return std::nullopt;
    return kwjson::Codec<uint64_t>::read(value, t.threadID_);
  }
  // When the converter yields nothing, the raw text is kept, so a successful read leaves the
  // content present.
  static KWJSONReadError readContent(const nlohmann::json* value, KWForumThread& t) {
    std::string text;
    if (auto e = kwjson::readString(value, text)) return e;
    auto plain = kwForumPlainTextFromHTML(text);
    t.content_ = plain ? std::move(*plain) : std::move(text);
    return std::nullopt;
  }
  // Never fails the thread: attachments that are absent, oversized or malformed leave the field
  // absent, and reading goes on.
  static KWJSONReadError readAttachments(const nlohmann::json* value, KWForumThread& t) {
    t.attachments_ = value ? kwForumAttachmentsFromJSON(*value) : std::nullopt;
    return std::nullopt;
  }
  static KWJSONSchema schema() {
    using T = KWForumThread;
    // The "id" entry must stay ahead of "thread_id". Local id, draft flag, owner tag and favourite
    // flag have no entry, so they keep their defaults after a reply is read; setDraft() can set
    // the draft flag afterwards.
    return KWJSONSchema(
        "KWForumThread",
        {kwProperty(&T::forumID_, "forum_id"), kwForumCustom<T>("id", readThreadID),
         kwForumCustom<T>("thread_id", readThreadID), kwProperty(&T::ownerUserID_, "author_uid"),
         kwProperty(&T::ownerUsername_, "author_name"), kwForumURLText(&T::ownerAvatar_, "author_avatar"),
         kwDate(&T::createTime_, "create_time", KWDateEpoch::Since1970),
         kwDate(&T::updateTime_, "update_time", KWDateEpoch::Since1970), kwProperty(&T::liked_, "liked"),
         kwProperty(&T::likeCount_, "like_count"), kwProperty(&T::commentCount_, "comment_count"),
         kwProperty(&T::viewCount_, "view_count"), kwProperty(&T::isRecommended_, "recommended"),
         kwProperty(&T::title_, "title"), kwForumCustom<T>("content", readContent),
         kwForumCustom<T>("attachments", readAttachments), kwProperty(&T::isFollowed_, "followed"),
         kwProperty(&T::followerCount_, "follower_count")});
  }
};

const KWJSONSchema& KWForumThread::jsonSchema() {
  // Built once, on the first call, even with concurrent callers, so it does not depend on the
  // order of static initialisation across source files.
  static const KWJSONSchema schema = KWForumThreadJSON::schema();
  return schema;
}

}  // namespace tolvan
