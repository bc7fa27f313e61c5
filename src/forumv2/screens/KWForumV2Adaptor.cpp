/*
 * Sends each thread request to one of two forum managers, picked by useV2Forum, and gives callers
 * the older forum's thread type either way. Nothing is kept between calls except the context and
 * the portal check.
 */
#include "forumv2/screens/KWForumV2Adaptor.h"

#include "forum/KWForumManager.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

KWForumV2Adaptor::KWForumV2Adaptor(KWScreenContext context, std::function<bool()> portalUsesForumV2)
    : context_(std::move(context)), portalUsesForumV2_(std::move(portalUsesForumV2)) {}

bool KWForumV2Adaptor::useV2Forum() const {
  return portalUsesForumV2_ && portalUsesForumV2_();
}

// Empty covers three cases that the caller can't tell apart: no hub, no manager, or no cached
// thread.
std::optional<KWForumThread> KWForumV2Adaptor::cachedThreadDetailWithThreadObjectID(
    const KWForumThreadObjectID& objectID) const {
  auto hub = context_.lockHub();
  if (!hub) return std::nullopt;
  if (useV2Forum()) {
    auto v2 = hub->manager<ForumV2Manager>();
    return v2 ? v2->cachedOldThreadDetailWithForumID(objectID.forumID(), objectID.threadID()) : std::nullopt;
  }
  auto forum = hub->manager<KWForumManager>();
  return forum ? forum->cachedThreadDetailWithThreadObjectID(objectID) : std::nullopt;
}

// When the portal uses Forum V2 but its manager is absent, the call ends in the wrong-session
// error; it does not fall back to the older forum, whose branch belongs to the other choice.
rx::Signal<KWForumThread> KWForumV2Adaptor::threadDetailWithThreadObjectID(
    const KWForumThreadObjectID& objectID) const {
  auto hub = context_.lockHub();
  if (hub && useV2Forum()) {
    auto v2 = hub->manager<ForumV2Manager>();
    if (v2) return v2->requestOldThreadDetailWithForumID(objectID.forumID(), objectID.threadID());
  } else if (auto forum = hub ? hub->manager<KWForumManager>() : nullptr) {
    // The older manager may answer with an empty optional, which becomes an error here so that
    // subscribers receive only real threads.
    return forum->threadDetailWithThreadObjectID(objectID).flattenMap(
        [](const std::optional<KWForumThread>& thread) {
          return thread ? rx::Signal<KWForumThread>::just(*thread)
                        : rx::Signal<KWForumThread>::error(KWErrorUtility::nilResultError());
        });
  }
  return rx::Signal<KWForumThread>::error(KWErrorUtility::wrongSessionError());
}

// Routed like threadDetailWithThreadObjectID, with the same wrong-session error when no manager
// can be had.
rx::Signal<KWForumThread> KWForumV2Adaptor::requestFollow(bool follow, const KWForumThread& thread) const {
  auto hub = context_.lockHub();
  if (hub && useV2Forum()) {
    if (auto v2 = hub->manager<ForumV2Manager>()) return v2->requestFollowWithFollowed(follow, thread);
  } else if (auto forum = hub ? hub->manager<KWForumManager>() : nullptr) {
    return forum->requestFollowThread(follow, thread);
  }
  return rx::Signal<KWForumThread>::error(KWErrorUtility::wrongSessionError());
}

}  // namespace tolvan
