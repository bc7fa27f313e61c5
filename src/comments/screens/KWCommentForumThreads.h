#pragma once
// The port through which a forum thread's comment list reads the thread for
// its summary row and follows its author, and the forum-video window's
// comments learn which forum the portal on show runs: the forum adaptor of
// the app (either forum, as the portal on show runs it), which the newer
// forum's module provides.
//
//   auto threads = context.port<KWCommentForumThreads>();
//   threads->threadDetailWithThreadObjectID(id).subscribe(...);

#include <optional>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadObjectID.h"
#include "rx/Signal.h"

namespace tolvan {

class KWCommentForumThreads {
 public:
  virtual ~KWCommentForumThreads() = default;
  virtual std::optional<KWForumThread> cachedThreadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID) const = 0;
  virtual rx::Signal<KWForumThread> threadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID) const = 0;
  // The thread as it stands after its author is followed or unfollowed.
  virtual rx::Signal<KWForumThread> requestFollow(bool follow, const KWForumThread& thread) const = 0;
  // Whether the portal on show runs the newer forum.
  virtual bool useV2Forum() const = 0;
};

}  // namespace tolvan
