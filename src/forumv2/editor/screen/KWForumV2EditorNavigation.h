#pragma once
// The ways into the Forum V2 editor from the rest of the app: a new thread
// (plain or poll only) from the thread lists, and the thread and post edits
// a forum page asks for through the script bridge, and the quoting post of
// a post's actions. The forum's feature module provides one per hub as a
// port, and as the bridge's editing port (web/bridge/KWJSBridgeForumV2Editing.h); the thread lists reach the
// thread editor through the newer forum's navigation (KWForumV2Navigation), which opens the new thread's
// page.
//
// Every operation is deferred: nothing happens until it is subscribed and
// each subscription pushes a new editor on the front-most navigation
// controller. Each takes the editor's first outcome: the editor is popped
// (while it is still on top) and the value sent; a failure of the outcome
// (the user left a thread editor) passes on. Anyone but a signed-in user
// gets the guest login for a thread and the wrong-session error for a post;
// a request without its ids fails with the nil-parameter error, one whose
// payload does not decode with the decoding error.

#include <cstdint>
#include <memory>

#include "hub/KWScreenContext.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"
#include "web/bridge/KWJSBridgeForumV2Editing.h"

namespace tolvan {

class ForumV2EditorViewController;
class KWClientStream;
struct KWJSBridgeForumV2CreatePost;
struct KWJSBridgeForumV2UpdatePost;
struct KWJSBridgeForumV2UpdateThread;
struct KWJSBridgePost;

class KWForumV2EditorNavigation : public KWJSBridgeForumV2Editing {
 public:
  explicit KWForumV2EditorNavigation(KWScreenContext context);

  // The new thread's id (a guest: the guest login's value, never an id).
  rx::Signal<uint64_t> navigateToForumV2ThreadCreateEditorWithForumID(uint64_t forumID, bool voteOnly);
  rx::Signal<rx::Unit> navigateToForumV2ThreadUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdateThread& request) override;
  rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateWithBridgeRequest(
      const KWJSBridgeForumV2CreatePost& request) override;
  rx::Signal<rx::Unit> navigateToForumV2PostUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdatePost& request) override;
  // A post that quotes `post`: the created post's id and floor.
  rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateQuotingPost(
      uint64_t forumID, uint64_t threadID, const KWJSBridgePost& post);

 private:
  bool isUserSession() const;

  KWScreenContext context_;
};

}  // namespace tolvan
