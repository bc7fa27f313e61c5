/*
 * Adapts the manager's producers to signals of KWForumThread. The two requests wait for a
 * subscriber, then run requestThreadDetail or requestFollow and map the answer to an old thread;
 * the cached read converts at once. The requests reach the manager through a weak pointer, so a
 * signal that a screen holds on to does not keep the manager alive.
 */
#include "hub/KWClientStream.h"
// The three operations through which the older forum's screens read a
#include "hub/KWClientStream.h"
// Forum V2 thread and follow its author, with the older forum's thread
#include "hub/KWClientStream.h"
// model and signals.
#include "hub/KWClientStream.h"

#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/ProducerBridge.h"
#include "util/ReactiveErrors.h"

namespace tolvan {

rx::Signal<KWForumThread> ForumV2Manager::requestOldThreadDetailWithForumID(uint64_t forumID,
                                                                            uint64_t threadID) {
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  // Each subscription starts its own request.
  return rx::toSignal(rx::SignalProducer<ForumV2Thread>::defer([weak, forumID, threadID] {
                        // The pointer is locked at subscription, not when the signal is made. If
                        // the manager has gone by then, the subscriber gets weakRefIsNil and no
                        // request starts.
                        auto self = weak.lock();
                        return self ? self->requestThreadDetail(forumID, threadID)
                                    : rx::SignalProducer<ForumV2Thread>::error(
                                          reactiveError(ReactiveErrors::weakRefIsNil));
                      }).map([](const ForumV2Thread& thread) {
    return kwForumThreadFromForumV2Thread(thread, platform::clock().now());
  }));
}

// Sends no request: nullopt means that the thread is not in the cache. The conversion runs on each
// call with the current time.
std::optional<KWForumThread> ForumV2Manager::cachedOldThreadDetailWithForumID(uint64_t forumID,
                                                                              uint64_t threadID) {
  auto thread = cachedThreadDetail(forumID, threadID);
  if (!thread) return std::nullopt;
  return kwForumThreadFromForumV2Thread(*thread, platform::clock().now());
}

// `followed` is the wanted state, not the present one. The thread's owner is the user to follow,
// and the result is a changed copy of the thread passed in.
rx::Signal<KWForumThread> ForumV2Manager::requestFollowWithFollowed(bool followed,
                                                                    const KWForumThread& thread) {
  std::weak_ptr<ForumV2Manager> weak = platform::weakSelf(this);
  return rx::toSignal(rx::SignalProducer<Ok>::defer([weak, followed, thread] {
                        auto self = weak.lock();
                        return self ? self->requestFollow(thread.ownerUserID(), thread.forumID(), followed)
                                    : rx::SignalProducer<Ok>::error(
                                          reactiveError(ReactiveErrors::weakRefIsNil));
                      }).map([followed, thread](const Ok&) {
    // The count changes here; the server's new count is not read back.
    KWForumThreadBuilder builder(thread);
    builder.isFollowed = followed;
    // A count of 5 becomes 6 on a follow and 4 on an unfollow; the guard keeps 0 at 0.
    if (followed)
      ++builder.followerCount;
    else if (builder.followerCount > 0)
      --builder.followerCount;
    return KWForumThread(builder);
  }));
}

}  // namespace tolvan
