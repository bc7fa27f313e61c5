/*
 * Reads a page of threads from a service reply, completes it with the request's values, and
 * compares and archives it. The reply mapping fills the threads, next offset and author count, but
 * not forumID or start, so updateWithParams has to run after the read. An absent thread list and
 * an empty one are kept apart throughout.
 */
#include "forum/KWForumThreadList.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumJSONBinders.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

void KWForumThreadList::updateWithParams(const KWForumThreadParamsView& params) {
  forumID = params.forumID;
  start = params.start;
  if (!threads) return;
  for (auto& t : *threads) {
    t.setForumID(params.forumID);
    // Without a flag in the request, each thread keeps the draft value it already has.
    if (params.draft) t.setDraft(*params.draft);
  }
}

// Needed because == on threads compares identity, so a changed like count or title would go
// unnoticed. A field added to KWForumThread has to be added here too, or page comparison will
// ignore it.
bool kwForumThreadsIdentical(const KWForumThread& a, const KWForumThread& b) {
  return a.forumID() == b.forumID() && a.threadID() == b.threadID() && a.localID() == b.localID() &&
         a.draft() == b.draft() && a.ownerUserID() == b.ownerUserID() &&
         a.ownerUsername() == b.ownerUsername() && a.ownerAvatar() == b.ownerAvatar() &&
         a.ownerTagID() == b.ownerTagID() && a.createTime() == b.createTime() &&
         a.updateTime() == b.updateTime() && a.liked() == b.liked() && a.likeCount() == b.likeCount() &&
         a.commentCount() == b.commentCount() && a.viewCount() == b.viewCount() &&
         a.isFavourite() == b.isFavourite() && a.isRecommended() == b.isRecommended() &&
         a.title() == b.title() && a.content() == b.content() && a.attachments() == b.attachments() &&
         a.isFollowed() == b.isFollowed() && a.followerCount() == b.followerCount();
}

bool KWForumThreadList::operator==(const KWForumThreadList& other) const {
  if (forumID != other.forumID || start != other.start || nextStart != other.nextStart ||
      threadCount != other.threadCount || threads.has_value() != other.threads.has_value())
    return false;
  if (!threads) return true;
  // Equal sizes are required before the loop, which indexes both lists by the same i.
  if (threads->size() != other.threads->size()) return false;
  for (size_t i = 0; i < threads->size(); ++i)
    if (!kwForumThreadsIdentical((*threads)[i], (*other.threads)[i])) return false;
  return true;
}

namespace {

KWJSONReadError readThreads(const nlohmann::json* value, KWForumThreadList& list) {
  // Cleared first so that reading into a used page leaves nothing old behind. A missing or
  // non-array value then ends without an error and with no list, while an empty array gives an
  // empty list.
  list.threads.reset();
  list.droppedThreadCount = 0;
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<KWForumThread> threads;
  threads.reserve(value->size());
  for (const auto& element : *value) {
    KWForumThread thread;
    // A truthy result is an error. With three elements and a bad second one, the page keeps the
    // first and third in order and droppedThreadCount is 1.
    if (KWJSONAdaptor::modelFromJSONDictionary(element, KWForumThread::jsonSchema(), &thread)) {
      ++list.droppedThreadCount;
      continue;
    }
    threads.push_back(std::move(thread));
  }
  list.threads = std::move(threads);
  return std::nullopt;
}

}  // namespace

KW_JSON_SCHEMA(KWForumThreadList, kwForumCustom<KWForumThreadList>("threads", readThreads),
               kwProperty(&KWForumThreadList::nextStart, "next_offset"),
               kwProperty(&KWForumThreadList::threadCount, "author_thread_count"))

void KWForumThreadList::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(forumID, "forumID");
  coder.encodeUInt64(start, "start");
  if (threads) kwForumEncodeList(coder, *threads, "threads");
  coder.encodeUInt64(nextStart, "nextStart");
  coder.encodeUInt64(threadCount, "threadCount");
}

KWForumThreadList KWForumThreadList::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThreadList list;
  list.forumID = coder.decodeUInt64("forumID");
  list.start = coder.decodeUInt64("start");
  list.threads = kwForumDecodeList<KWForumThread>(coder, "threads");
  list.nextStart = coder.decodeUInt64("nextStart");
  const uint64_t count = coder.decodeUInt64("threadCount");
  // Checked while still 64 bits wide, because the cast below would turn 4294967296 into 0.
  if (count > UINT32_MAX)
    coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
  list.threadCount = static_cast<uint32_t>(count);
  return list;
}

}  // namespace tolvan
