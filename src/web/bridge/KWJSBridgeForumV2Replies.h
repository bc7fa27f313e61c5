#pragma once
// The port through which a page's script bridge opens the newer forum's two
// modal screens: a post's actions and the reply composer. The newer forum's
// reply navigation implements it and its module provides it on each hub;
// without that feature the bridge answers that the operation is unavailable.
//
// Each signal is deferred and sends the JSON text the page is answered with.

#include <string>

#include "rx/Signal.h"

namespace tolvan {

struct KWJSBridgeForumV2CreateReply;
struct KWJSBridgeForumV2PostActionAlert;

class KWJSBridgeForumV2Replies {
 public:
  virtual ~KWJSBridgeForumV2Replies() = default;
  virtual rx::Signal<std::string> presentForumV2PostActionsWithBridgeRequest(
      const KWJSBridgeForumV2PostActionAlert& request) = 0;
  virtual rx::Signal<std::string> presentForumV2CreateReplyWithBridgeRequest(
      const KWJSBridgeForumV2CreateReply& request) = 0;
};

}  // namespace tolvan
