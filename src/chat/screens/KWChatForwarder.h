#pragma once
// Forwarding messages: a chat picker is pushed, each chat chosen there is
// confirmed by the caller (typically on the chosen chat's screen), and on a
// yes the message elements are sent to that chat through the chat manager
// (images through the image sender, which checks a forwarded picture on the
// file server; clan chats through the clan chat manager). Choosing again
// after coming back forwards again, so one forward can reach several chats.

#include <functional>
#include <memory>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"

namespace tolvan {

class KWChatVM;
class KWChatConversations;
class KWNonSystemChatSelectViewController;

class KWChatForwarder {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  // Answers true to send; false, an error or completing without a value sends nothing.
  using Confirm = std::function<rx::Signal<bool>(const ChatPtr&)>;

  // On subscription pushes the picker (animated) on `nav`. Sends every chat
  // the elements were sent to; completes when the picker goes away. Without
  // a navigation controller it completes at once.
  static rx::Signal<ChatPtr> forward(KWScreenContext context,
                                     std::weak_ptr<platform::ui::NavigationController> nav,
                                     std::vector<KWMessageElement> elements, Confirm confirm);
  // The same on a picker the caller shows itself.
  static rx::Signal<ChatPtr> forwardFrom(const std::shared_ptr<KWNonSystemChatSelectViewController>& picker,
                                         std::vector<KWMessageElement> elements, Confirm confirm);
  // Sends the elements to the chat now, through the picker's hub's chat engine.
  static void send(const std::vector<KWMessageElement>& elements, const KWChatVM& chat,
                   KWChatConversations& conversations);
};

}  // namespace tolvan
