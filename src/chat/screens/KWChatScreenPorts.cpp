#include "chat/screens/KWChatScreenPorts.h"

#include "chat/screens/KWChatScreenServices.h"
#include "chat/screens/KWMessageListServices.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

KWChatScreenPorts::KWChatScreenPorts(const KWScreenContext& context)
    : chatServices_(context.port<KWChatScreenServices>()),
      listServices_(context.port<KWMessageListServices>()) {}

}  // namespace tolvan
