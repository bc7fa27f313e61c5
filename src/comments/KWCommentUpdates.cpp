/*
 * Keeps held comments, replies and statistics in step with the copies the manager publishes. Each
 * signal picks the publications with the held object's id, copies their fields into that object
 * and emits it, so holders keep their pointer and see the new values. The held object is captured
 * weakly: a subscription does not keep it alive, and the stream ends at the first publication
 * after it is gone. The follow functions run the same signals for a single update, with nobody
 * listening.
 */
#include "comments/KWCommentUpdates.h"

#include "comments/KWCommentManager.h"

namespace tolvan {

rx::Signal<KWCommentPtr> kwCommentDidUpdate(const KWCommentPtr& comment, const KWCommentManager& manager) {
  std::weak_ptr<KWComment> weak = comment;
  // The id is taken once, here; a later change of the comment's own id is not followed. A null
  // comment counts as expired from the start, so its signal ends at the first publication without
  // emitting.
  const uint64_t id = comment ? comment->commentID : 0;
  return manager.didUpdateComment()
      .takeWhile([weak](const KWCommentPtr&) { return !weak.expired(); })
      .filter([weak, id](const KWCommentPtr& published) {
        auto self = weak.lock();
        // A publication of the held object itself is skipped, so it causes no event. The reply and
        // statistics signals below do emit in that case.
        return self && published && published->commentID == id && published != self;
      })
      .map([weak](const KWCommentPtr& published) {
        auto self = weak.lock();
        // The filter's lock has been released by now, so the object is locked and tested again;
        // the null is removed by the last filter.
        if (!self) return KWCommentPtr();
        self->avatarImage = published->avatarImage;
        self->userDisplayName = published->userDisplayName;
        self->userID = published->userID;
        self->message = published->message;
        self->totalCommentReplyCount = published->totalCommentReplyCount;
        self->likeCount = published->likeCount;
        self->didSelfLike = published->didSelfLike;
        self->createdTime = published->createdTime;
        self->editedTime = published->editedTime;
        self->localStatus = published->localStatus;
        // The replies are merged by the comment itself and not assigned like the fields above.
        self->takeRepliesOfNewerCopy(published->replyComments);
        return self;
      })
      .filter([](const KWCommentPtr& c) { return c != nullptr; });
}

rx::Signal<KWCommentReplyPtr> kwCommentReplyDidUpdate(const KWCommentReplyPtr& reply,
                                                      const KWCommentManager& manager) {
  std::weak_ptr<KWCommentReply> weak = reply;
  const uint64_t id = reply ? reply->commentID : 0;
  return manager.didUpdateCommentReply()
      .takeWhile([weak](const KWCommentReplyPtr&) { return !weak.expired(); })
      .filter([id](const KWCommentReplyPtr& published) { return published && published->commentID == id; })
      .map([weak](const KWCommentReplyPtr& published) {
        auto self = weak.lock();
        if (!self) return KWCommentReplyPtr();
        // Nothing needs copying when the held reply is the published one, but it is still emitted
        // so that subscribers learn of the change.
        if (published == self) return self;
        self->userDisplayName = published->userDisplayName;
        self->userID = published->userID;
        self->taggedName = published->taggedName;
        self->taggedUserID = published->taggedUserID;
        self->message = published->message;
        self->likeCount = published->likeCount;
        self->didSelfLike = published->didSelfLike;
        self->createdTime = published->createdTime;
        self->editedTime = published->editedTime;
        self->localStatus = published->localStatus;
        self->parentCommentID = published->parentCommentID;
        return self;
      })
      .filter([](const KWCommentReplyPtr& r) { return r != nullptr; });
}

rx::Signal<KWCommentThreadStatsPtr> kwCommentThreadStatsDidUpdate(const KWCommentThreadStatsPtr& stats,
                                                                  const KWCommentManager& manager) {
  std::weak_ptr<KWCommentThreadStats> weak = stats;
  const std::string objectID = stats ? stats->objectID : std::string();
  return manager.didUpdateThreadStats()
      .takeWhile([weak](const KWCommentThreadStatsPtr&) { return !weak.expired(); })
      .filter([objectID](const KWCommentThreadStatsPtr& published) {
        return published && published->objectID == objectID;
      })
      .map([weak](const KWCommentThreadStatsPtr& published) {
        auto self = weak.lock();
        // The counts and the like flag are copied only from another object; the held one is
        // emitted either way.
        if (self && self != published) self->updateWithStats(*published);
        return self;
      })
      .filter([](const KWCommentThreadStatsPtr& s) { return s != nullptr; });
}

void kwCommentFollowOneUpdate(const KWCommentPtr& comment, const KWCommentManager& manager) {
  if (!comment) return;
  // The handler is empty because the copying happens in the signal's map step. The subscription is
  // detached as no caller holds it; take(1) ends it after one update, or the expiry check does if
  // the comment goes first.
  kwCommentDidUpdate(comment, manager).take(1).subscribe([](const KWCommentPtr&) {}).detach();
}

void kwCommentReplyFollowOneUpdate(const KWCommentReplyPtr& reply, const KWCommentManager& manager) {
  if (!reply) return;
  // A publication of this same reply object counts as the one update, since the reply signal lets
  // it through.
  kwCommentReplyDidUpdate(reply, manager).take(1).subscribe([](const KWCommentReplyPtr&) {}).detach();
}

}  // namespace tolvan
