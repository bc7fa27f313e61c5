#pragma once
// The games' routes (games/screens/KWGameRoutes.h, and the shell's game
// select screen): the game select screen, the game assistant's page and the
// store's page of an item.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddGameRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
