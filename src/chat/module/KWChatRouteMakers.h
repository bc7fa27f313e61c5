#pragma once
// The chats' routes (ports/KWChatRoutes.h): the chats screen, a
// conversation (with a forwarded element to confirm, or answering with its
// screen) and the system chat, over the UI manager's current stack; a stack
// that keeps its screens reuses one chats and one conversation screen.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddChatRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
