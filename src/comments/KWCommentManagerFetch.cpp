// The comment manager's reads: the first page (through the first batch),
// cached pages and hot comments, one comment, pages of replies.
#include "comments/KWCommentManager.h"

#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentUpdates.h"
#include "comments/KWCommentWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/ReactiveErrors.h"

namespace tolvan {

namespace {

// Every read that takes an object id checks it first and answers a malformed one with this error
// signal, before the cache or the web service is touched. Callers meet it on the same error path
// as a failed request.
template <class T>
rx::Signal<T> refused() {
  return rx::Signal<T>::error(KWErrorUtility::wrongParamError());
}

// An entry is fresh from age zero up to, but not including, kCacheSeconds. A negative age means
// the wall clock was set back after the entry was stamped; it counts as stale, since otherwise the
// entry would be served until the clock caught up again.
bool fresh(platform::WallTime t) {
  const auto age = platform::clock().now() - t;
  return age >= platform::WallTime::duration::zero() &&
         age < std::chrono::duration_cast<platform::WallTime::duration>(
                   std::chrono::duration<double>(KWCommentManager::kCacheSeconds));
}

}  // namespace

// Asks the server on each call, with no look at the age of the stored batch.
rx::Signal<std::vector<KWCommentPtr>> KWCommentManager::requestCommentFirstBatchForObject(
    const std::string& objectID) {
  using List = std::vector<KWCommentPtr>;
  if (!isWellFormedObjectID(objectID)) return refused<List>();
  // The manager may be gone when the reply arrives. The weak reference lets the list still reach
  // the subscriber, while the store and the publishing are skipped.
  auto self = platform::weakSelf(this);
  return webService_->requestCommentArr(objectID, 0, 0, kPageSize, kListReplies)
      .map([self, objectID](const List& list) {
        if (auto me = self.lock()) {
          auto batch = me->peekCommentFirstBatchForObject(objectID);
          batch->updateWithCommentArr(list);
          batch->setLastUpdated(platform::clock().now());
          // Written after both the list and the time stamp are set, so the two are stored
          // together.
          me->writeFirstBatch(objectID, *batch);
          me->adoptAndPublish(list);
        }
        return list;
      });
}

rx::Signal<std::vector<KWCommentPtr>> KWCommentManager::requestCommentForObject(const std::string& objectID,
                                                                                uint64_t startIndex) {
  using List = std::vector<KWCommentPtr>;
  if (!isWellFormedObjectID(objectID)) return refused<List>();
  // Start index 40 gives "comment-0-40". Each start index has its own entry, and the prefix keeps
  // pages apart from the "hot-comments" entry in the same per-object map.
  const std::string key = "comment-0-" + std::to_string(startIndex);
  if (auto cache = requestCache_.find(objectID); cache != requestCache_.end()) {
    auto entry = cache->second.find(key);
    // A fresh hit sends no request and publishes nothing. A stale entry stays in place until a
    // successful reply overwrites it.
    if (entry != cache->second.end() && fresh(entry->second.updateTime))
      return rx::Signal<List>::just(entry->second.data);
  }
  auto self = platform::weakSelf(this);
  return webService_->requestCommentArr(objectID, 0, startIndex, kPageSize, kListReplies)
      .map([self, objectID, key](const List& list) {
        if (auto me = self.lock()) {
          // The entry shares its comment objects with the list, so the ids filled in below reach
          // the cached page too.
          me->requestCache_[objectID][key] = {platform::clock().now(), list};
          for (const auto& c : list) {
            c->objectID = objectID;
            for (const auto& r : c->replyComments) r->objectID = objectID;
          }
          // Comes after the ids are set, so whoever receives the published comments can already
          // tell which object they belong to.
          me->adoptAndPublish(list);
        }
        return list;
      });
}

rx::Signal<std::vector<KWCommentPtr>> KWCommentManager::requestHotCommentsForThreadID(
    const std::string& objectID) {
  using List = std::vector<KWCommentPtr>;
  if (!isWellFormedObjectID(objectID)) return refused<List>();
  const std::string key = "hot-comments";
  if (auto cache = requestCache_.find(objectID); cache != requestCache_.end()) {
    auto entry = cache->second.find(key);
    if (entry != cache->second.end() && fresh(entry->second.updateTime))
      return rx::Signal<List>::just(entry->second.data);
  }
  auto self = platform::weakSelf(this);
  return webService_->requestHotComments(stream().currentUserID(), objectID)
      .map([self, objectID, key](const List& list) {
        if (auto me = self.lock()) {
          me->requestCache_[objectID][key] = {platform::clock().now(), list};
          for (const auto& c : list)
            for (const auto& r : c->replyComments) r->objectID = objectID;
          me->adoptAndPublish(list);
        }
        return list;
      });
}

rx::Signal<KWCommentPtr> KWCommentManager::requestComment(uint64_t commentID, const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return refused<KWCommentPtr>();
  auto self = platform::weakSelf(this);
  return webService_->requestComment(commentID, objectID, kPageSize).map([self](const KWCommentPtr& comment) {
    if (auto me = self.lock()) {
      kwCommentFollowOneUpdate(comment, *me);
      me->didUpdateComment_.sendNext(comment);
    }
    return comment;
  });
}

// Loads one page of replies into the caller's comment object, which is changed in place. If the
// manager is gone by then, the page is passed on with neither the replies nor the comment touched.
rx::Signal<std::vector<KWCommentReplyPtr>> KWCommentManager::requestCommentReplyForObject(
    const std::string& objectID, const KWCommentPtr& comment, uint64_t startIndex) {
  using List = std::vector<KWCommentReplyPtr>;
  if (!isWellFormedObjectID(objectID)) return refused<List>();
  if (!comment) return rx::Signal<List>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestCommentReplyArr(objectID, comment->commentID, startIndex, kPageSize)
      .map([self, objectID, comment](const List& page) {
        auto me = self.lock();
        if (!me) return page;
        for (const auto& r : page) {
          r->objectID = objectID;
          kwCommentReplyFollowOneUpdate(r, *me);
        }
        // Moves by the page size asked for, not by the number of replies received, so a short or
        // empty page counts as a whole one.
        comment->fetchedOffset += kPageSize;
        if (!page.empty()) {
          // Inserted before anything is sent, so a subscriber to either signal finds the replies
          // already in the comment.
          comment->insertCommentReplyArr(page);
          for (const auto& r : page) me->didUpdateCommentReply_.sendNext(r);
          me->didUpdateComment_.sendNext(comment);
        } else {
          // The server has no more replies than are loaded: the counts follow.
          const uint64_t loaded = comment->replyComments.size();
          // The old total is taken out of the object's count and the loaded number put in. With 50
          // in all, a comment total of 12 and 9 loaded: 50 - 12 + 9 = 47. The counts are unsigned,
          // so a total larger than the object's count gives 0 instead of wrapping round. This must
          // run before the comment's own total is overwritten below.
          if (auto stats = me->storedStats(objectID)) {
            const uint64_t total = comment->totalCommentReplyCount;
            uint64_t all = stats->commentAndReplyCount;
            all = all >= total ? all - total : 0;
            stats->commentAndReplyCount = all + loaded;
          }
          comment->totalCommentReplyCount = loaded;
          me->writeObjectStats();
        }
        me->updateCachesWithComment(comment, objectID);
        return page;
      });
}

// Splits without reordering. The first kPageSize comments go to first, whatever their status. Past
// them, comments still go to first until one with localStatus 1 turns up; that one and all after
// it go to second. If the three comments past the page have status 0, 1, 0, one joins first and
// two go to second.
KWCommentPartition KWCommentManager::partitionCommentsForMore(const std::vector<KWCommentPtr>& comments) {
  KWCommentPartition out;
  bool more = false;
  for (size_t i = 0; i < comments.size(); ++i) {
    if (i < kPageSize) {
      out.first.push_back(comments[i]);
      continue;
    }
    if (!more && comments[i] && comments[i]->localStatus == 1) more = true;
    (more ? out.second : out.first).push_back(comments[i]);
  }
  return out;
}

void KWCommentManager::clearCacheForObject(const std::string& objectID) {
  auto batch = peekCommentFirstBatchForObject(objectID);
  if (!batch) return;
  // The batch keeps its comments and loses just its time stamp, while the cached pages and hot
  // comments of the object are dropped outright.
  batch->setLastUpdated(std::nullopt);
  writeFirstBatch(objectID, *batch);
  requestCache_.erase(objectID);
}

}  // namespace tolvan
