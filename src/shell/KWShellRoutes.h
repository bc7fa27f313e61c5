#pragma once
// The routes the shell itself opens, which features fill (their modules
// register them): a stack's screen the shell shows without knowing its
// class. Unregistered, the stack shows a plain stand-in.

#include "hub/KWRoute.h"

namespace tolvan {

// The game select screen, root of the game select stack.
inline constexpr KWRoute<KWNoParams> kKWGameSelectRoute{"gameSelect"};

}  // namespace tolvan
