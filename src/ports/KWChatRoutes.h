#pragma once
// The routes of the chat screens (shell/KWRoutes.h) that other features
// open: the chats' module (chat/module) registers them, and a caller
// navigates with the UI manager's `navigate(route, params)`. A stack that
// keeps its screens (the portal's) reuses one chats screen and one
// conversation screen.

#include <cstdint>
#include <memory>
#include <optional>

#include "hub/KWRoute.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

class KWChatVM;
class KWNonSystemMessageViewController;

// The chats and contacts screen, for a signed-in user (anyone else: the
// wrong-session error, on which the portal's bar offers the login): pushed
// on the front-most navigation controller, or in a stack that keeps it,
// popped back to (without animation) or pushed on the home navigation
// controller.
inline constexpr KWRoute<KWNoParams> kKWChatsRoute{"chat/chats"};
// A buddy, discussion or clan chat, by its view model or else its id; with
// a forwarded element, sending it is offered for confirmation once the chat
// has appeared. For a signed-in user only (anyone else: the wrong-session
// error); no chat is the nil-result error "chatVM is nil!". The chat already
// on top pushes nothing; the chat is made visible in the chats list again
// either way.
struct KWChatParams {
  std::shared_ptr<KWChatVM> chat;
  uint64_t chatID = 0;
  uint32_t chatType = 1;
  std::optional<KWMessageElement> forwardedElement;
};
inline constexpr KWRoute<KWChatParams> kKWChatRoute{"chat/conversation"};
// The same, answering with the conversation screen once it has appeared.
inline constexpr KWRoute<KWChatParams, std::shared_ptr<KWNonSystemMessageViewController>> kKWChatScreenRoute{
    "chat/conversationScreen"};
// The system chat, for a signed-in user only.
inline constexpr KWRoute<KWNoParams> kKWSystemChatRoute{"chat/system"};

}  // namespace tolvan
