#pragma once
// The chat's game rows as the game manager names them: its names, ranks,
// call back and the portal switch (part of the message list's services).
// The sharing managers' hooks are sharing/module's.

#include <memory>

#include "chat/screens/KWGameShareServices.h"

namespace tolvan {

class KWClientStream;

KWGameShareServices makeGameShareServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
