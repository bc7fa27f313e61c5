#pragma once
// The chat's game rows as the game manager names them: its names, ranks,
// call back and the portal switch. The sharing feature provides them as a
// port the chat screens declare; the message list's services carry them.

#include <memory>

#include "chat/screens/KWGameShareServices.h"

namespace tolvan {

class KWClientStream;

KWGameShareServices makeGameShareServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
