#include "chat/screens/KWChatScreenPorts.h"

#include "chat/screens/KWChatScreenServices.h"

namespace tolvan {

KWChatScreenPorts::KWChatScreenPorts(const KWScreenContext& context)
    : chatServices_(context.port<KWChatScreenServices>()), listContext_(context) {}

}  // namespace tolvan
