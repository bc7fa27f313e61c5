#pragma once
// How code written for the older forum (the thread summary row, the comment
// lists, the forum-video picture-in-picture window) reads a thread's detail
// and follows its author without knowing which forum the current game
// uses: each call goes to ForumV2Manager when the game portal on show has
// a Forum V2 tab, else to the older KWForumManager. The choice is made anew
// on every call, so a user who moves to another portal is routed by the
// portal shown at the time. The forum's feature module provides one per
// hub as a port, with the portal check.

#include <functional>
#include <memory>
#include <optional>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadObjectID.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"

namespace tolvan {

class KWClientStream;

class KWForumV2Adaptor {
 public:
  // `portalUsesForumV2`: whether the UI stack on show is a game portal whose
  // configuration has a Forum V2 tab (false when unset).
  KWForumV2Adaptor(KWScreenContext context, std::function<bool()> portalUsesForumV2);

  bool useV2Forum() const;
  std::optional<KWForumThread> cachedThreadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID) const;
  // One thread; the nil-result error when the older forum has none for the id.
  rx::Signal<KWForumThread> threadDetailWithThreadObjectID(const KWForumThreadObjectID& objectID) const;
  // The thread as it stands after its author is followed or unfollowed.
  rx::Signal<KWForumThread> requestFollow(bool follow, const KWForumThread& thread) const;

 private:
  KWScreenContext context_;
  std::function<bool()> portalUsesForumV2_;
};

}  // namespace tolvan
