#pragma once
// A view or view controller held weakly as its own class (animation
// completions, timers, image loads, button actions):
//   auto weak = platform::ui::weakSelf(this);  ...  if (auto me = weak.lock()) ...
// The one implementation is platform/foundation/WeakSelf.h.

#include "platform/foundation/WeakSelf.h"

namespace platform::ui {

using platform::weakSelf;

}  // namespace platform::ui
