#pragma once
// The newer forum's way into a thread and its editors from anywhere in the
// app: the thread lists' rows and write buttons, and later the script
// bridge. The forum's feature module provides one per hub as a port; it
// reaches the UI stack through the older forum's navigation services (the
// front-most screens, the guest login, the in-app web page), read at each
// call.
//
// The thread page opens at call time. The editor operations are deferred:
// nothing happens until they are subscribed and each subscription opens
// the editor again; anyone but a signed-in user gets the guest login's
// signal instead. Until the Forum V2 editor comes, both editors are the
// older forum's stand-in editor; the first thread it sends opens that
// thread's page.

#include <cstdint>
#include <memory>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class ForumV2ThreadID;
class KWClientStream;
class KWForumNavigation;

class KWForumV2Navigation {
 public:
  explicit KWForumV2Navigation(std::weak_ptr<KWClientStream> hub);

  // The thread's page in the in-app web screen; what that navigation sends.
  rx::Signal<rx::Unit> navigateToForumV2ThreadWithThreadID(const ForumV2ThreadID& threadID);
  // After the new thread is sent: what its page's navigation sends.
  rx::Signal<rx::Unit> navigateToForumV2ThreadCreateWithForumID(uint64_t forumID);
  // The same editor with only a poll allowed.
  rx::Signal<rx::Unit> navigateToForumV2ThreadCreateVoteWithForumID(uint64_t forumID);

  bool isUserSession() const;

 private:
  rx::Signal<rx::Unit> createThread(uint64_t forumID);
  std::shared_ptr<KWForumNavigation> olderNavigation() const;

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
