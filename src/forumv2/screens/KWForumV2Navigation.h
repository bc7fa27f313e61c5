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
// signal instead. The editor itself sits above these screens: the feature
// module hands its opener in (`setThreadEditorOpener`); the first thread it
// sends opens that thread's page. The draft picker lists a forum's drafts
// for the editor.

#include <cstdint>
#include <functional>
#include <memory>

#include "forumv2/screens/ForumV2DraftsDatasource.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"
#include "rx/SignalProducer.h"
#include "rx/Unit.h"

namespace tolvan {

class ForumV2Opts;
class ForumV2ThreadID;
class KWClientStream;
class KWForumNavigation;

class KWForumV2Navigation {
 public:
  explicit KWForumV2Navigation(KWScreenContext context);

  // The thread's page in the in-app web screen; what that navigation sends.
  rx::Signal<rx::Unit> navigateToForumV2ThreadWithThreadID(const ForumV2ThreadID& threadID);
  // After the new thread is sent: what its page's navigation sends.
  rx::Signal<rx::Unit> navigateToForumV2ThreadCreateWithForumID(uint64_t forumID);
  // The same editor with only a poll allowed.
  rx::Signal<rx::Unit> navigateToForumV2ThreadCreateVoteWithForumID(uint64_t forumID);

  // The drafts of one kind pushed with their own bar; sends the first draft
  // picked (the list is popped while it is on top), then completes; it
  // completes empty when the list goes without a pick. Nothing is pushed
  // without a navigation controller.
  rx::SignalProducer<ForumV2Draft, rx::NoError> presentForumV2DraftPickerProducer(
      std::shared_ptr<ForumV2Opts> opts, ForumV2DraftVCContentType contentType);

  bool isUserSession() const;

  // Pushes the Forum V2 thread editor (only a poll allowed with `voteOnly`):
  // the new thread's id once sent. Unset, the write buttons open nothing.
  using ThreadEditorOpener = std::function<rx::Signal<uint64_t>(uint64_t forumID, bool voteOnly)>;
  void setThreadEditorOpener(ThreadEditorOpener opener) { threadEditorOpener_ = std::move(opener); }

 private:
  rx::Signal<rx::Unit> createThread(uint64_t forumID, bool voteOnly);
  std::shared_ptr<KWForumNavigation> olderNavigation() const;

  KWScreenContext context_;
  ThreadEditorOpener threadEditorOpener_;
};

}  // namespace tolvan
