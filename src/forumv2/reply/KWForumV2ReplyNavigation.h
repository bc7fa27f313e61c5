#pragma once
// The two modal ways a forum page opens through the script bridge: the post
// actions dialog and the reply composer. The forum's feature module provides
// one per hub as the bridge's port (web/bridge/KWJSBridgeForumV2Replies.h),
// which the bridge's flow operations call.
//
// Both are deferred: each subscription presents a new screen over the
// front-most one. Anyone but a signed-in user gets the wrong-session error.
// A reply needs its post (else the wrong-parameter error) and the thread and
// forum ids (else the nil-parameter error), and opens nothing without them.
// The values are the JSON texts for the page (`PostActionsResult`,
// `CreateReplyResult`: "success" with a reply id, "failed" with 0); a
// cancel is the screen's user-cancelled failure. Unsubscribing leaves the
// screen as it is.

#include <memory>
#include <string>

#include "rx/Signal.h"
#include "web/bridge/KWJSBridgeForumV2Replies.h"

namespace tolvan {

class KWClientStream;
struct KWJSBridgeForumV2CreateReply;
struct KWJSBridgeForumV2PostActionAlert;

class KWForumV2ReplyNavigation : public KWJSBridgeForumV2Replies {
 public:
  explicit KWForumV2ReplyNavigation(std::weak_ptr<KWClientStream> hub);

  rx::Signal<std::string> presentForumV2PostActionsWithBridgeRequest(
      const KWJSBridgeForumV2PostActionAlert& request) override;
  rx::Signal<std::string> presentForumV2CreateReplyWithBridgeRequest(
      const KWJSBridgeForumV2CreateReply& request) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
