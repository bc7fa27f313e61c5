#pragma once
// The port through which a page's script bridge opens the newer forum's
// editor: a thread's or a post's edit, and a new post. The newer forum's
// editor navigation implements it and its module provides it on each hub;
// without that feature the bridge answers that the operation is unavailable.
//
// Each signal is deferred (nothing opens until it is subscribed) and ends
// with the editor's first outcome, as the bridge's flow operations expect.

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"

namespace tolvan {

struct KWJSBridgeForumV2CreatePost;
struct KWJSBridgeForumV2UpdatePost;
struct KWJSBridgeForumV2UpdateThread;

class KWJSBridgeForumV2Editing {
 public:
  virtual ~KWJSBridgeForumV2Editing() = default;
  virtual rx::Signal<rx::Unit> navigateToForumV2ThreadUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdateThread& request) = 0;
  virtual rx::Signal<KWDiscoverJSBridgeCreatePostResponse> navigateToForumV2PostCreateWithBridgeRequest(
      const KWJSBridgeForumV2CreatePost& request) = 0;
  virtual rx::Signal<rx::Unit> navigateToForumV2PostUpdateWithBridgeRequest(
      const KWJSBridgeForumV2UpdatePost& request) = 0;
};

}  // namespace tolvan
